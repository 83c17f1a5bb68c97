// Whether a PDF file holds all that the engine that wrote it meant to write.
#pragma once

#include <sys/types.h>

namespace print {

// True when the `size` bytes of the PDF file open for reading at `fd` end as a whole PDF does: the
// last line "%%EOF", after "startxref" and the offset of the file's cross-reference, and at that
// offset either a cross-reference table ("xref", sections of a "first count" line and `count`
// entries of 20 bytes, then "trailer") or a cross-reference stream (an object "n g obj" whose
// dictionary has /Type /XRef and a direct /Length, its data followed by a line end and
// "endstream"), before "startxref". Lines may end in "\n", "\r\n" or "\r". A file that was cut,
// or lost bytes on the way, has no end line or no cross-reference where its end says.
bool PdfWhole(int fd, off_t size);

}  // namespace print
