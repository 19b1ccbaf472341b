/* The C program's routines, for the tests in C++. */
#ifndef DOSCHECK_PROGRAM_H
#define DOSCHECK_PROGRAM_H

#ifdef __cplusplus
extern "C" {
#endif

int dosc_fill_banks(void);
long dosc_dac_round_trip(int index, int red, int green, int blue);
int dosc_vesa_modes(unsigned short *modes, int most);
void dosc_flush_keys(void);
int dosc_mode_by_geninterrupt(void);
unsigned long dosc_far_block(unsigned bytes);
void dosc_text(void);

#ifdef __cplusplus
}
#endif

#endif
