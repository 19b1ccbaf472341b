// Building the per-row bank tables (the mode set's private step).
#pragma once

namespace zelmora::core {
// Fills BankSplit and BankStart for 480 rows from ScreenWidth and BankStep.
void BuildBankTables();
}  // namespace zelmora::core
