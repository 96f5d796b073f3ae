// The command line's arguments and standard streams, alike on Linux and Windows: UTF-8 in and
// out, bytes as they are (no translation of line ends), and on a Windows console the right
// letters on screen.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace newtonroot::cli {

// The arguments after the program's name, in UTF-8. On Windows they are taken from the
// UTF-16 command line: argv is in the ANSI code page, which cannot hold every letter.
std::vector<std::string> Utf8Arguments(int argc, char* argv[]);

// Windows only, nothing elsewhere: standard input, output and error in binary mode, so that
// the bytes read and written are those of the program (a CRLF line is read as it is, and "\n"
// is written as it is); and std::cout and std::cerr, where they are a console, written to it
// as UTF-16, since a console shows UTF-8 bytes in its own code page.
void PrepareStandardStreams();

// read(2) and write(2) on a file descriptor, as many bytes as the system takes at once (all
// of them on a Windows console, which is written as UTF-16; `size` must end on a whole UTF-8
// character there); -1 with errno on failure.
std::ptrdiff_t ReadSome(int fd, char* buffer, std::size_t size);
std::ptrdiff_t WriteSome(int fd, const char* data, std::size_t size);

}  // namespace newtonroot::cli
