#include "datakit/data_file.h"

#include "archive/archive.h"

bool read_data_file(const char* name, std::vector<unsigned char>* bytes)
{
    const int handle = data_open(name, "rb");
    if (handle < 0) return false;
    // A packed entry reads nothing past its end: ask for exactly its size.
    data_seek(handle, 0, 2);
    const long size = data_tell(handle);
    data_seek(handle, 0, 0);
    bytes->assign(size > 0 ? static_cast<size_t>(size) : 0, 0);
    const bool ok = data_read(bytes->data(), 1, bytes->size(), handle) == bytes->size();
    data_close(handle);
    return ok;
}
