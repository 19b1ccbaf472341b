// The file the library last opened or wrote, so that the one-line log of a file's
// error window can name it; the window itself shows the message alone.
#pragma once
#include <string>

namespace zelmora {

void NoteFileSubject(const char* path);  // every reader's open and every write notes its path
std::string TakeFileSubject();           // the path last noted, then forgotten; empty when none

}  // namespace zelmora
