#include "standard_streams.h"

#include <algorithm>
#include <climits>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <iostream>
#include <streambuf>

#include "windows_text.h"
#else
#include <unistd.h>
#endif

namespace newtonroot::cli {

#if defined(_WIN32)

namespace {

// The console behind a file descriptor, or nothing.
HANDLE ConsoleOf(int fd) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) return nullptr;
    return handle;
}

// The length of the longest prefix of `data` that ends on a whole UTF-8 character.
std::size_t WholeCharacters(const char* data, std::size_t size) {
    std::size_t start = size;
    // Back over at most three continuation bytes to the lead byte of the last character.
    while (start > 0 && size - start < 4 &&
           (static_cast<unsigned char>(data[start - 1]) & 0xC0) == 0x80)
        --start;
    if (start == 0) return size;
    const auto lead = static_cast<unsigned char>(data[start - 1]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    return size - (start - 1) >= length ? size : start - 1;
}

// Writes all of `data`, converted a piece of whole characters at a time, so that no text is too
// long to convert.
bool WriteToConsole(HANDLE console, const char* data, std::size_t size) {
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    while (size > 0) {
        std::size_t piece = size <= kPiece ? size : WholeCharacters(data, kPiece);
        if (piece == 0) piece = std::min(size, kPiece);  // no lead byte in sight: as it comes
        const std::wstring text = windows::Utf16(std::string_view(data, piece));
        for (std::size_t written = 0; written < text.size();) {
            DWORD count = 0;
            if (!WriteConsoleW(console, text.data() + written,
                               static_cast<DWORD>(text.size() - written), &count, nullptr))
                return false;
            written += count;
        }
        data += piece;
        size -= piece;
    }
    return true;
}

// A stream buffer that writes to a console as UTF-16, whole characters at a time.
class ConsoleBuffer : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) {}

protected:
    int_type overflow(int_type c) override {
        if (c == traits_type::eof()) return traits_type::not_eof(c);
        pending_ += traits_type::to_char_type(c);
        if (pending_.size() >= 4096) return sync() == 0 ? c : traits_type::eof();
        return c;
    }
    std::streamsize xsputn(const char* data, std::streamsize count) override {
        pending_.append(data, static_cast<std::size_t>(count));
        if (pending_.size() >= 4096 && sync() != 0) return 0;
        return count;
    }
    int sync() override {
        const std::size_t whole = WholeCharacters(pending_.data(), pending_.size());
        const bool written = WriteToConsole(console_, pending_.data(), whole);
        pending_.erase(0, whole);
        return written ? 0 : -1;
    }

private:
    HANDLE console_;
    std::string pending_;
};

void WriteStreamToConsole(std::ostream& stream, int fd) {
    if (HANDLE console = ConsoleOf(fd)) {
        static ConsoleBuffer* buffers[3] = {};
        buffers[fd] = new ConsoleBuffer(console);  // lives as long as the program
        stream.rdbuf(buffers[fd]);
    }
}

}  // namespace

std::vector<std::string> Utf8Arguments(int, char*[]) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> result;
    for (int i = 1; i < count; ++i) result.push_back(windows::Utf8(arguments[i]));
    LocalFree(arguments);
    return result;
}

void PrepareStandardStreams() {
    for (int fd : {0, 1, 2}) _setmode(fd, _O_BINARY);
    WriteStreamToConsole(std::cout, 1);
    WriteStreamToConsole(std::cerr, 2);
}

std::ptrdiff_t ReadSome(int fd, char* buffer, std::size_t size) {
    return _read(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

std::ptrdiff_t WriteSome(int fd, const char* data, std::size_t size) {
    if (HANDLE console = ConsoleOf(fd)) {
        if (WriteToConsole(console, data, size)) return static_cast<std::ptrdiff_t>(size);
        errno = EIO;
        return -1;
    }
    return _write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

#else

std::vector<std::string> Utf8Arguments(int argc, char* argv[]) { return {argv + 1, argv + argc}; }

void PrepareStandardStreams() {}

std::ptrdiff_t ReadSome(int fd, char* buffer, std::size_t size) { return read(fd, buffer, size); }

std::ptrdiff_t WriteSome(int fd, const char* data, std::size_t size) {
    return write(fd, data, size);
}

#endif

}  // namespace newtonroot::cli
