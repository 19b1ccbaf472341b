// The DOS layer held to what the PC does: registers in and out of each service,
// the bytes behind each real-mode address, the ports; and a program built as C.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "program.h"
#include "zelmora/platform/pc.h"
#include "zelmora/platform/platform.h"

#include <alloc.h>
#include <bios.h>
#include <conio.h>
#include <dos.h>
#include <mem.h>

namespace {

// The empty braces zero the union first, so registers without a parameter, such as DI, do not
// start with stack leftovers. Arguments go in the order AX, BX, CX, DX, so a call needing only DX
// passes two zeros before it.
union REGS Regs(unsigned short ax, unsigned short bx = 0, unsigned short cx = 0, unsigned short dx = 0) {
  union REGS r {};
  r.x.ax = ax;
  r.x.bx = bx;
  r.x.cx = cx;
  r.x.dx = dx;
  return r;
}

// Takes the registers by value, so the caller's set stays as it was and can be compared or sent
// again. int86 passes no segment registers: services that need a buffer in ES or DS go through
// int86x or intdosx instead.
union REGS Int(int vector, union REGS r) {
  int86(vector, &r, &r);
  return r;
}

// The machine is shared by the whole process, and tests compare absolute things such as the
// console's text or the keys waiting, so this comes before their first service call.
void FreshMachine() { pc::Configure(pc::MachineConfig{}); }

// `offset` counts from segment 40h. The cast keeps the word unsigned, so a value of 8000h or more
// does not compare as negative.
uint16_t Bios16(unsigned offset) { return static_cast<uint16_t>(peek(0x40, offset)); }

TEST(Registers, ByteHalvesAreTheWordsAndEveryModeSetIsSeenByGetMode) {
  FreshMachine();
  union REGS r {};
  r.h.ah = 0x4F;
  r.h.al = 0x02;
  r.h.bh = 0x01;
  r.h.bl = 0x01;
  EXPECT_EQ(r.x.ax, 0x4F02);
  EXPECT_EQ(r.x.bx, 0x0101);
  // Each mode: what 0Fh says (AH columns, AL mode), the byte at 0040:0049h and the card's mode.
  struct Case {
    unsigned short ax, bx;
    uint16_t cardMode;
    uint8_t columns, biosMode;
  };
  // A number such as 101h does not fit in AL, and the VESA rows expect FFh there. Mode 3 stands
  // between two VESA modes, so leaving one for a plain mode is covered too.
  const Case cases[] = {{0x0013, 0, 0x13, 40, 0x13}, {0x4F02, 0x0101, 0x101, 80, 0xFF},
                        {0x0003, 0, 3, 80, 3},       {0x4F02, 0x0100, 0x100, 80, 0xFF}};
  for (const Case& c : cases) {
    Int(0x10, Regs(c.ax, c.bx));
    EXPECT_EQ(pc::CurrentMode(), c.cardMode);
    const union REGS mode = Int(0x10, Regs(0x0F00));
    EXPECT_EQ(mode.h.ah, c.columns) << std::hex << c.cardMode;
    EXPECT_EQ(mode.h.al, c.biosMode) << std::hex << c.cardMode;
    // Without the cast, FFh from a signed char would compare as -1, not 255.
    EXPECT_EQ(static_cast<uint8_t>(peekb(0x40, 0x49)), c.biosMode) << std::hex << c.cardMode;
    EXPECT_EQ(dosc_mode_by_geninterrupt(), c.biosMode);
    if (c.ax == 0x4F02) {
      EXPECT_EQ(Int(0x10, Regs(0x4F03)).x.bx, c.bx);
    }
  }
}

TEST(Registers, FarPointersToTheProgramsOwnBuffersComeBackThroughEsDi) {
  FreshMachine();
  static unsigned char info[256];
  union REGS r = Regs(0x4F01, 0, 0x0101);
  struct SREGS s {};
  s.es = FP_SEG(info);
  r.x.di = FP_OFF(info);
  // Checks that segment and offset join into the same pointer again before the service is trusted
  // to write through them.
  EXPECT_EQ(MK_FP(s.es, r.x.di), static_cast<void*>(info));
  int86x(0x10, &r, &r, &s);
  ASSERT_EQ(r.x.ax, 0x004F);
  // Words are stored low byte first: 640 is 0280h, so 80h at 12h and 02h at 13h. The shift binds
  // tighter than the OR.
  EXPECT_EQ(info[0x12] | info[0x13] << 8, 640);
  EXPECT_EQ(info[0x14] | info[0x15] << 8, 480);
  // The mode list of 4F00h, which the C program follows as a far pointer.
  unsigned short modes[8] = {};
  // The limit is 8, so an answer of 2 means that the FFFFh at the list's end stopped the loop.
  EXPECT_EQ(dosc_vesa_modes(modes, 8), 2);
  EXPECT_EQ(modes[0], 0x100);
  EXPECT_EQ(modes[1], 0x101);
  pc::MachineConfig small;
  // With 100h gone the list closes up and 101h moves to index 0. The helper writes just the
  // entries it counts, so modes[1] still holds its old value and is not checked.
  small.card.hasMode100 = false;
  pc::Configure(small);
  EXPECT_EQ(dosc_vesa_modes(modes, 8), 1);
  EXPECT_EQ(modes[0], 0x101);
}

TEST(Registers, IntrAndGeninterruptCarryEveryRegisterBothWays) {
  FreshMachine();
  static unsigned char info[256];
  // intr: the whole register pack in, the service's answer out, ES:DI the program's buffer.
  struct REGPACK pack {};
  pack.r_ax = 0x4F01;
  pack.r_cx = 0x0100;
  pack.r_es = FP_SEG(info);
  pack.r_di = FP_OFF(info);
  // A marker in a register that this call does not use: it must come back untouched.
  pack.r_bp = 0x7777;
  intr(0x10, &pack);
  EXPECT_EQ(pack.r_ax, 0x004F);
  EXPECT_EQ(pack.r_bp, 0x7777);
  EXPECT_EQ(info[0x14] | info[0x15] << 8, 400);
  // geninterrupt with _ES and _DI: the same block through the pseudo-registers.
  std::memset(info, 0, sizeof info);
  // Asks for mode 101h where intr asked for 100h, so a height of 480 cannot be left over from the
  // 400 read above.
  _AX = 0x4F01;
  _CX = 0x0101;
  _ES = FP_SEG(info);
  _DI = FP_OFF(info);
  geninterrupt(0x10);
  EXPECT_EQ(_AX, 0x004F);
  EXPECT_EQ(info[0x14] | info[0x15] << 8, 480);
  // segread: the segment of the program's data, as the last far pointer made gave it.
  struct SREGS s {};
  segread(&s);
  EXPECT_EQ(s.ds, FP_SEG(info));
  EXPECT_EQ(s.es, s.ds);
}

TEST(VideoBios, DacFunctionsOneAtATimeAndAsTablesMeetThePorts) {
  FreshMachine();
  Int(0x10, Regs(0x1010, 7, 0x2A15, 0x3F00));  // red 3Fh, green 2Ah, blue 15h
  // Entry 8 is used so that entry 7 keeps its colour for the read below. The helper packs red,
  // green and blue as 1 << 16 | 2 << 8 | 3.
  EXPECT_EQ(dosc_dac_round_trip(8, 1, 2, 3), 0x010203);
  const union REGS one = Int(0x10, Regs(0x1015, 7));
  EXPECT_EQ(one.h.dh, 0x3F);
  EXPECT_EQ(one.h.ch, 0x2A);
  EXPECT_EQ(one.h.cl, 0x15);
  // Three bytes an entry: 3 * 8 + 2 is the blue of entry 8.
  EXPECT_EQ(pc::Dac()[3 * 8 + 2], 3);
  unsigned char table[9] = {10, 11, 12, 13, 14, 15, 0x7F, 0x40, 0};  // 6 bits kept of each
  // Three entries from 250, so the last triple lands on 252, where 7Fh is cut to 3Fh and 40h to 0.
  union REGS r = Regs(0x1012, 250, 3);
  struct SREGS s {};
  s.es = FP_SEG(table);
  r.x.dx = FP_OFF(table);
  int86x(0x10, &r, &r, &s);
  EXPECT_EQ(pc::Dac()[3 * 252], 0x3F);
  EXPECT_EQ(pc::Dac()[3 * 252 + 1], 0x00);
  unsigned char back[9] = {};
  r = Regs(0x1017, 250, 3);
  s.es = FP_SEG(back);
  r.x.dx = FP_OFF(back);
  int86x(0x10, &r, &r, &s);
  const unsigned char expected[9] = {10, 11, 12, 13, 14, 15, 0x3F, 0, 0};
  EXPECT_EQ(std::memcmp(back, expected, 9), 0);
  // Cursor: 02h sets, 03h and the BIOS data area read it; gotoxy and wherex are 1-based.
  Int(0x10, Regs(0x0200, 0, 0, 0x0C21));
  // Row in the high byte, column in the low, both from 0: 0C21h is row 12, column 33.
  EXPECT_EQ(Int(0x10, Regs(0x0300)).x.dx, 0x0C21);
  EXPECT_EQ(Bios16(0x50), 0x0C21);
  gotoxy(5, 7);
  EXPECT_EQ(wherex(), 5);
  EXPECT_EQ(wherey(), 7);
}

TEST(Keyboard, BiosServicesGiveScanAndCharacterAndTheCheckLeavesTheKey) {
  FreshMachine();
  union REGS none = Int(0x16, Regs(0x0100));
  EXPECT_NE(none.x.flags & 0x40, 0) << "no key: ZF set";
  EXPECT_EQ(bioskey(1), 0);
  pc::PushKey('a', 0x1E);
  pc::PushKey(0, 0x48);  // up arrow
  // Both checks must show the same key, scan 1Eh over 'a' (61h), and leave it queued; the count of
  // 2 after the loop proves that neither took it.
  for (const unsigned short check : {0x0100, 0x1100}) {
    const union REGS seen = Int(0x16, Regs(check));
    EXPECT_EQ(seen.x.flags & 0x40, 0);
    EXPECT_EQ(seen.x.ax, 0x1E61);
  }
  EXPECT_EQ(pc::KeysWaiting(), 2);
  EXPECT_EQ(Int(0x16, Regs(0x0000)).x.ax, 0x1E61);
  EXPECT_EQ(_bios_keybrd(_NKEYBRD_READ), 0x4800u);
  EXPECT_EQ(Int(0x16, Regs(0x0200)).h.al, 0);
  // conio: an extended key reads as 0 then its scan code; ungetch comes first.
  pc::PushKey(0, 0x4B);
  EXPECT_TRUE(kbhit());
  ungetch('z');
  EXPECT_EQ(getch(), 'z');
  EXPECT_EQ(getch(), 0);
  EXPECT_EQ(getch(), 0x4B);
  EXPECT_FALSE(kbhit());
}

TEST(BiosDataArea, TheKeyboardBufferHeadAndTailFollowTheKeysAndTakeTheProgramsStores) {
  FreshMachine();
  EXPECT_EQ(Bios16(0x1A), Bios16(0x1C));
  pc::PushKey('x', 0x2D);
  pc::PushKey('y', 0x15);
  pc::PushKey('z', 0x2C);
  // The head is itself an offset in segment 40h, so it also serves as the address of the next
  // keystroke's slot.
  const uint16_t head = Bios16(0x1A);
  // Three keys of two bytes each; the sum allows for no wrap, which holds in a buffer just
  // started.
  EXPECT_EQ(Bios16(0x1C), head + 6);
  EXPECT_EQ(Bios16(head), 0x2D78) << "the first keystroke in its slot";
  EXPECT_EQ(Bios16(0x80), 0x1E);
  EXPECT_EQ(Bios16(0x82), 0x3E);
  // Taking one key by moving the head, as a program reads the buffer itself.
  poke(0x40, 0x1A, head + 2);
  EXPECT_EQ(pc::KeysWaiting(), 2);
  EXPECT_EQ(getch(), 'y');
  // Stuffing one by writing its slot and moving the tail.
  const uint16_t tail = Bios16(0x1C);
  // The slot is filled before the tail moves past it, so the key never counts as waiting while its
  // word is stale. 1C0Dh is Enter.
  poke(0x40, tail, 0x1C0D);
  poke(0x40, 0x1C, tail + 2);
  EXPECT_EQ(pc::KeysWaiting(), 2);
  dosc_flush_keys();
  // The flush stores through a plain far pointer, not through poke, so the machine is synchronised
  // before it is asked for its count.
  platform::RealModeSync();
  EXPECT_EQ(pc::KeysWaiting(), 0);
  EXPECT_FALSE(kbhit());
}

TEST(Clock, TicksCountAtEighteenASecondInTheBiosDataAreaAndTheTimerService) {
  FreshMachine();
  const long start = biostime(0, 0);
  delay(1000);
  const union REGS ticks = Int(0x1A, Regs(0x0000));
  // CX holds the high word; it is widened to long before the shift.
  const long now = long{ticks.x.cx} << 16 | ticks.x.dx;
  EXPECT_EQ(now - start, 18);
  // Each half is made unsigned first: a low word above 7FFFh would otherwise extend its sign over
  // the high half.
  EXPECT_EQ(static_cast<long>(static_cast<uint16_t>(peek(0x40, 0x6C)) | long{static_cast<uint16_t>(peek(0x40, 0x6E))} << 16),
            now);
  struct time t {};
  gettime(&t);
  // 10000 microseconds make a hundredth: 1230000 gives 123, read as second 1 and hundredth 23.
  const uint64_t hundredths = pc::ClockMicros() / 10000;
  EXPECT_EQ(t.ti_sec, hundredths / 100 % 60);
  EXPECT_EQ(t.ti_hund, hundredths % 100);
  struct dostime_t d {};
  _dos_gettime(&d);
  EXPECT_EQ(d.second, t.ti_sec);
  struct date day {};
  getdate(&day);
  EXPECT_EQ(day.da_year, 1996);
  EXPECT_EQ(day.da_mon, 1);
  EXPECT_EQ(day.da_day, 1);
  const union REGS dos = Int(0x21, Regs(0x2A00));
  EXPECT_EQ(dos.h.al, 1) << "a Monday";
}

TEST(Dos, CharactersStringsAndTheVersionReachTheConsole) {
  FreshMachine();
  Int(0x21, Regs(0x0200, 0, 0, 'H'));
  static char message[] = "ello, DOS$ not this";
  union REGS r = Regs(0x0900);
  struct SREGS s {};
  s.ds = FP_SEG(message);
  r.x.dx = FP_OFF(message);
  intdosx(&r, &r, &s);
  EXPECT_EQ(r.h.al, '$');
  // intdos takes the data segment of the last far pointer the program made.
  static char more[] = "!$";
  // intdos takes no segment registers, so FP_OFF(more) must be the last far pointer made before
  // the call.
  r = Regs(0x0900, 0, 0, FP_OFF(more));
  intdos(&r, &r);
  EXPECT_EQ(pc::ConsoleText(), "Hello, DOS!");
  const union REGS version = Int(0x21, Regs(0x3000));
  // AL is the major number and AH the minor: 6 and 16h, which is 22.
  EXPECT_EQ(version.x.ax, 0x1606);
  EXPECT_EQ(version.h.bh, 0xFF);
}

TEST(DosDeath, FunctionFourCEndsTheProgramWithItsCode) {
  // The statement runs in a child process, so ending the program does not end the test run. AL,
  // here 7, is the exit code.
  EXPECT_EXIT(
      {
        union REGS r = Regs(0x4C07);
        intdos(&r, &r);
      },
      ::testing::ExitedWithCode(7), "");
}

TEST(Services, AnUnknownOneComesBackAsTheBiosLeavesItAndIsNamedOnce) {
  FreshMachine();
  struct Case {
    int vector;
    unsigned short ax;
    const char* name;
  };
  // Most names carry AH alone, as 000Bh, but the 4Fh call and vectors 33h and 15h show the whole
  // of AX.
  const Case cases[] = {{0x10, 0x0B00, "interrupt 10h function 000Bh"},
                        {0x10, 0x4F09, "interrupt 10h function 4F09h"},
                        {0x16, 0x0500, "interrupt 16h function 0005h"},
                        {0x33, 0x0010, "interrupt 33h function 0010h"},
                        {0x15, 0x8800, "interrupt 15h function 8800h"}};
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    const union REGS in = Regs(c.ax, 0x1234, 0x5678, 0x9ABC);
    const union REGS out = Int(c.vector, in);
    Int(c.vector, in);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.name), std::string::npos) << said;
    // First and last place are equal when the name occurs once, but also when it is absent, which
    // the line above rules out.
    EXPECT_EQ(said.find(c.name), said.rfind(c.name)) << "named twice: " << said;
    EXPECT_EQ(out.x.bx, 0x1234) << c.name;
    EXPECT_EQ(out.x.cx, 0x5678) << c.name;
    // The unknown VESA call reports failure as AH = 1, AL = 0; the others leave AX as it went in.
    EXPECT_EQ(out.x.ax, c.ax == 0x4F09 ? 0x0100 : c.ax) << c.name;
  }
  // DOS answers AL = 0 for a function it does not know.
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Int(0x21, Regs(0x6C55)).x.ax, 0x6C00);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("interrupt 21h function 006Ch"), std::string::npos);
}

TEST(Mouse, TheDriversFunctionsAProgramCalls) {
  FreshMachine();
  EXPECT_EQ(Int(0x33, Regs(0x0000)).x.ax, 0xFFFF);
  Int(0x33, Regs(0x0001));
  // Limits come before the move: the driver holds the pointer inside them, and 800 must fit within
  // 0 to 1279 to come back unchanged.
  Int(0x33, Regs(0x0007, 0, 0, 1279));
  Int(0x33, Regs(0x0008, 0, 0, 479));
  Int(0x33, Regs(0x0004, 0, 800, 300));
  pc::MouseSetButtons(1);
  const union REGS at = Int(0x33, Regs(0x0003));
  EXPECT_EQ(at.x.bx, 1);
  EXPECT_EQ(at.x.cx, 800);
  EXPECT_EQ(at.x.dx, 300);
  Int(0x33, Regs(0x0004, 0, 5000, 5000));  // kept inside the limits
  EXPECT_EQ(Int(0x33, Regs(0x0003)).x.cx, 1279);
  Int(0x33, Regs(0x0002));
}

TEST(Ports, TheCrtControllerRetraceAndSpeakerAnswerAsThePcDoes) {
  FreshMachine();
  Int(0x10, Regs(0x4F02, 0x0101));
  outportb(0x3D4, 0x13);
  // The register counts in units of 8 bytes: 640 / 8 is 80, or 50h.
  EXPECT_EQ(inportb(0x3D5), 0x50) << "offset register of 640 across";
  EXPECT_EQ(inport(0x3D4) & 0xFF, 0x13);
  outport(0x3D4, 0x4513);  // index and value in one word
  EXPECT_EQ(inportb(0x3D5), 0x45);
  // A retrace wait ends: first out of the retrace, then into it.
  int reads = 0;
  while ((inp(0x3DA) & 8) != 0 && reads < 1000000) ++reads;
  while ((inp(0x3DA) & 8) == 0 && reads < 1000000) ++reads;
  EXPECT_LT(reads, 1000000);
  // The speaker through sound() and through the ports themselves.
  sound(440);
  // The timer takes a whole divisor, so the pitch is what division gives back: 1193182 / 440 is
  // 2711, and 1193182 / 2711 is 440.
  EXPECT_EQ(pc::SpeakerHz(), 1193182 / (1193182 / 440));
  EXPECT_EQ(inportb(0x61) & 3, 3);
  nosound();
  EXPECT_EQ(pc::SpeakerHz(), 0);
  // Selects channel 2 with the low byte of the divisor first, then the high one, so the order of
  // the next two writes matters. 1193182 / 4096 gives 291 Hz.
  outp(0x43, 0xB6);
  outportb(0x42, 0x00);
  outportb(0x42, 0x10);  // divisor 1000h
  outportb(0x61, 3);
  EXPECT_EQ(pc::SpeakerHz(), 1193182 / 0x1000);
  // Bit 0 still runs the timer, but without bit 1 nothing reaches the speaker.
  outportb(0x61, 1);
  EXPECT_EQ(pc::SpeakerHz(), 0);
}

TEST(RealModeMemory, TheVideoWindowTextScreenAndBiosDataAreaAreWhereADosProgramLooks) {
  FreshMachine();
  ASSERT_EQ(dosc_fill_banks(), 0);
  for (int bank = 0; bank < 5; ++bank) {
    // A bank is 64K and the helper writes at three times its number: bank 2 puts 42h at 131072 +
    // 6.
    EXPECT_EQ(pc::VideoMemory()[65536u * bank + 3u * bank], 0x40 + bank) << bank;
  }
  EXPECT_EQ(FP_SEG(MK_FP(0xA000, 0x1234)), 0xA000);
  EXPECT_EQ(FP_OFF(MK_FP(0xA000, 0x1234)), 0x1234);
  EXPECT_EQ(FP_SEG(MK_FP(0xB800, 2)), 0xB800);
  EXPECT_EQ(FP_SEG(MK_FP(0x40, 0x6C)), 0x40);
  EXPECT_EQ(MK_FP(0xA000, 0x10), MK_FP(0xA001, 0)) << "one linear address";
  // The text screen: the console's characters with their colours.
  Int(0x10, Regs(0x0003));
  dosc_text();
  // gotoxy(10, 5) counts from 1, so this is row 4, column 9, at two bytes a cell.
  const auto* cell = static_cast<const unsigned char*>(MK_FP(0xB800, (4 * 80 + 9) * 2));
  // Attribute 1Eh is blue (1) behind yellow (14). The literal is split before 4 and 2 because a
  // hex escape would swallow a digit that follows it.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(cell), 12), std::string("D\x1EO\x1ES\x1E \x1E" "4\x1E" "2\x1E"));
  EXPECT_EQ(pc::ConsoleText(), "DOS 42");
  clrscr();
  EXPECT_EQ(peekb(0xB800, (4 * 80 + 9) * 2), ' ');
  EXPECT_EQ(pc::ConsoleText(), "");
  // movedata between the program's buffer and the text screen.
  static char row[4] = {'O', 0x1F, 'K', 0x1F};
  movedata(FP_SEG(row), FP_OFF(row), 0xB800, 0, 4);
  EXPECT_EQ(peek(0xB800, 0), 0x1F4F);
  pokeb(0xB800, 2, 'J');
  EXPECT_EQ(peekb(0xB800, 2), 'J');
}

TEST(RealModeMemoryDeath, AnAddressWithNothingBehindItEndsTheProgramNamingIt) {
  // `volatile` keeps the compiler from dropping a read whose value is unused. The expected text is
  // a regular expression, hence the escaped brackets.
  EXPECT_EXIT(
      {
        volatile unsigned char far* rom = static_cast<unsigned char*>(MK_FP(0xF000, 0xFFFE));
        (void)*rom;
      },
      ::testing::ExitedWithCode(pc::kStrayAddressExitCode), "F000:FFFE \\(FFFFEh\\)");
  EXPECT_EXIT(pokeb(0xC000, 0x10, 1), ::testing::ExitedWithCode(pc::kStrayAddressExitCode), "C000:0010");
}

TEST(FarHeap, BlocksCountInTheHeapLikeTheLibrarysOwn) {
  FreshMachine();
  const unsigned long start = farcoreleft();
  EXPECT_EQ(coreleft(), start);
  // 1000 bytes need 62.5 paragraphs of 16, so 63 are taken: 1008.
  EXPECT_EQ(dosc_far_block(1000), 1008u) << "whole paragraphs";
  EXPECT_EQ(farcoreleft(), start);
  char* block = static_cast<char*>(farcalloc(10, 100));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(std::memcmp(block, std::string(1000, '\0').data(), 1000), 0);
  EXPECT_EQ(platform::FarBytesFrom(block), 1000u);
  block = static_cast<char*>(farrealloc(block, 2000));
  ASSERT_NE(block, nullptr);
  // 2000 is exactly 125 paragraphs, so this also shows that the old block's 1008 bytes were given
  // back.
  EXPECT_EQ(farcoreleft(), start - 2000);
  farfree(block);
  EXPECT_EQ(farcoreleft(), start);
  // What the far heap refuses: nothing, and more than one segment.
  EXPECT_EQ(farmalloc(0), nullptr);
  EXPECT_EQ(farmalloc(65536), nullptr);
  EXPECT_EQ(farcalloc(70000, 1), nullptr);
  EXPECT_EQ(farcoreleft(), start);
}

TEST(Random, RandomStaysBelowItsBoundAndRandomizeSeedsFromTheClock) {
  FreshMachine();
  int seen[6] = {};
  for (int i = 0; i < 6000; ++i) {
    const int r = random(6);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 6);
    ++seen[r];
  }
  // About 1000 of each are expected with a spread near 29, so 800 leaves ample room for chance.
  for (int count : seen) EXPECT_GT(count, 800);
  delay(500);
  randomize();
  const int first = random(1000);
  const int second = random(1000);
  delay(500);
  randomize();
  // Two draws are compared because one alone would match by chance about once in a thousand runs.
  EXPECT_FALSE(random(1000) == first && random(1000) == second) << "a later clock seeds another sequence";
}

TEST(Memory, TheOldMemoryMovesAndTheirFarForms) {
  char a[8] = "abcdefg", b[8] = {};
  // The source comes first here, unlike memcpy; the eighth byte is the terminator.
  movmem(a, b, 8);
  EXPECT_STREQ(b, "abcdefg");
  setmem(b, 3, 'x');
  EXPECT_STREQ(b, "xxxdefg");
  _fmemcpy(b, "ABC", 3);
  EXPECT_EQ(memicmp(a, b, 7), 0);
  EXPECT_LT(_fmemicmp("abc", "abd", 3), 0);
}

}  // namespace
