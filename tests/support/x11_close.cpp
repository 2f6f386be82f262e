/*
 * Speaks the X11 wire protocol directly over the display's Unix socket. send_close_request
 * connects, greets the server, looks up two atoms and sends the event, in that order and on one
 * descriptor, which it closes whether or not the steps succeed. Numbers go out low byte first, as
 * the greeting announces with 'l'.
 */
#include "support/x11_close.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

void put16(Bytes* out, uint32_t value)
{
    out->push_back(static_cast<unsigned char>(value));
    out->push_back(static_cast<unsigned char>(value >> 8));
}

void put32(Bytes* out, uint32_t value)
{
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

uint32_t get32(const Bytes& in, size_t at)
{
    // The top byte is widened before its shift, since 0x80 and above would reach the sign bit of
    // an int.
    return in[at] | in[at + 1] << 8 | in[at + 2] << 16 | static_cast<uint32_t>(in[at + 3]) << 24;
}

bool send_all(int fd, const Bytes& bytes) { return write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()); }

bool receive(int fd, Bytes* into, size_t count)
{
    into->assign(count, 0);
    // A stream socket may deliver a reply in pieces, so reading goes on until count bytes are in;
    // end of stream counts as failure.
    for (size_t got = 0; got < count;) {
        ssize_t now = read(fd, into->data() + got, count - got);
        if (now <= 0) return false;
        got += static_cast<size_t>(now);
    }
    return true;
}

// ":N" or ":N.S" on this machine.
int connect_display(std::string* error)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || display[0] != ':') {
        *error = "no local display in DISPLAY";
        return -1;
    }
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // ":1.0" becomes "1", which leads to the socket /tmp/.X11-unix/X1.
    std::string number(display + 1, std::strcspn(display + 1, "."));
    std::string path = "/tmp/.X11-unix/X" + number;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    if (fd >= 0) close(fd);
    *error = "cannot connect to " + path;
    return -1;
}

// Connection set-up without authorisation, little-endian.
bool greet(int fd, std::string* error)
{
    Bytes hello = {'l', 0};
    put16(&hello, 11);
    put16(&hello, 0);
    // Empty lengths for the authorisation name and data, then two bytes of padding, which makes 12
    // bytes.
    for (int i = 0; i < 3; ++i) put16(&hello, 0);
    Bytes reply, rest;
    // Bytes 6 and 7 count the 4-byte units that follow. They are read though unused, or the next
    // reply would start in the middle of them.
    bool answered = send_all(fd, hello) && receive(fd, &reply, 8) &&
                    receive(fd, &rest, (reply[6] | reply[7] << 8) * 4u);
    if (!answered) *error = "no answer from the X server";
    else if (reply[0] != 1) *error = "the X server refused the connection (authorisation?)";
    return answered && reply[0] == 1;
}

uint32_t intern_atom(int fd, const std::string& name)
{
    Bytes request = {16, 0};
    // Names are padded to 4 bytes and the length field counts 4-byte units: WM_DELETE_WINDOW has
    // 16 characters, so 2 + 16 / 4 = 6.
    size_t padded = (name.size() + 3) / 4 * 4;
    put16(&request, static_cast<uint32_t>(2 + padded / 4));
    put16(&request, static_cast<uint32_t>(name.size()));
    put16(&request, 0);
    request.insert(request.end(), name.begin(), name.end());
    request.resize(8 + padded, 0);
    Bytes reply;
    // Errors are 32 bytes long as well but begin with 0, so the first byte tells them from a
    // reply. The result 0 is no valid atom and stands for failure.
    if (!send_all(fd, request) || !receive(fd, &reply, 32) || reply[0] != 1) return 0;
    return get32(reply, 8);
}

// A ClientMessage of type WM_PROTOCOLS carrying WM_DELETE_WINDOW, sent to
// the client that made the window.
bool send_delete(int fd, uint32_t window, uint32_t protocols, uint32_t delete_window)
{
    Bytes request = {25, 0};
    put16(&request, 11);
    put32(&request, window);
    put32(&request, 0);
    request.insert(request.end(), {33, 32, 0, 0});
    put32(&request, window);
    put32(&request, protocols);
    put32(&request, delete_window);
    // 11 units are 44 bytes, 12 of request and 32 of event; the zeros fill the timestamp and the
    // unused data.
    request.resize(44, 0);
    // GetInputFocus: its reply tells that the server has taken the event.
    request.insert(request.end(), {43, 0, 1, 0});
    Bytes reply;
    // A bad window makes the server send an error ahead of the focus reply, and its first byte
    // fails this check.
    return send_all(fd, request) && receive(fd, &reply, 32) && reply[0] == 1;
}

}  // namespace

bool send_close_request(unsigned long window, std::string* error)
{
    int fd = connect_display(error);
    if (fd < 0) return false;
    bool sent = greet(fd, error);
    if (sent) {
        uint32_t protocols = intern_atom(fd, "WM_PROTOCOLS");
        uint32_t delete_window = intern_atom(fd, "WM_DELETE_WINDOW");
        sent = protocols && delete_window && send_delete(fd, static_cast<uint32_t>(window), protocols, delete_window);
        if (!sent) *error = "the X server did not take the close request";
    }
    close(fd);
    return sent;
}
