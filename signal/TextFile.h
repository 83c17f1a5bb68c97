// Reading text files the way the program's files were written: CR LF is one line end.
#pragma once

#include <string>

namespace tq {

// Reads the whole file at `path` into `text`, turning every CR LF into LF. False when the file
// cannot be opened or read; `text` is then left empty.
bool ReadTextFile(const std::string& path, std::string& text);

// Turns every CR LF of `text` into LF, in place.
void CollapseCrLf(std::string& text);

}  // namespace tq
