// The stored-field codec: little-endian fields into and out of byte buffers,
// and whole-buffer transfers through the host's descriptors.
#include "core/frame/stored_fields.h"

#include <cstring>

#include "platform/host_files.h"

// Turns integers into fixed-width little-endian bytes and back, whatever the host's own byte
// order. The writer's integer methods go through put, which appends the low byte first, so 0x1234
// as u16 becomes 34 12, and write_to sends the finished buffer. For input, read_exact fills a
// vector and a field_reader steps over such bytes, keeping its position and a lasting failure
// flag. No tags or widths are stored, so fields must be read in the order and sizes they were
// written.
void field_writer::put(std::uint64_t v, int width)
{
    for (int i = 0; i < width; ++i)
        buffer_.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void field_writer::u8(std::uint8_t v) { put(v, 1); }
void field_writer::u16(std::uint16_t v) { put(v, 2); }
void field_writer::u32(std::uint32_t v) { put(v, 4); }
void field_writer::u64(std::uint64_t v) { put(v, 8); }
// Signed fields are stored in two's complement, the same bytes as their
// unsigned image.
void field_writer::i8(std::int8_t v) { put(static_cast<std::uint8_t>(v), 1); }
void field_writer::i16(std::int16_t v) { put(static_cast<std::uint16_t>(v), 2); }
void field_writer::i32(std::int32_t v) { put(static_cast<std::uint32_t>(v), 4); }
void field_writer::i64(std::int64_t v) { put(static_cast<std::uint64_t>(v), 8); }

void field_writer::bytes(const void* data, std::size_t size)
{
    // An empty run returns before data is used, so it may be null then.
    if (size == 0)
        return;
    const auto* p = static_cast<const unsigned char*>(data);
    buffer_.insert(buffer_.end(), p, p + size);
}

const std::vector<unsigned char>& field_writer::data() const
{
    return buffer_;
}

bool field_writer::write_to(int fd) const
{
    // The host may take fewer bytes than asked without an error: go on from
    // where it stopped until all went or it takes none.
    std::size_t done = 0;
    while (done < buffer_.size()) {
        long n = host_write(fd, buffer_.data() + done, buffer_.size() - done);
        // Zero counts as failure, or the loop could spin forever; bytes sent earlier are not taken
        // back.
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Null data counts as zero bytes, so the first non-empty read fails instead of following the
// pointer.
field_reader::field_reader(const unsigned char* data, std::size_t size) : data_(data), size_(data ? size : 0)
{
}

std::uint64_t field_reader::take(int width)
{
    auto w = static_cast<std::size_t>(width);
    // position_ never passes size_, so the subtraction cannot wrap. With 3 bytes left a u32 fails
    // and the position stays put.
    if (failed_ || w > size_ - position_) {
        failed_ = true;
        return 0;
    }
    std::uint64_t v = 0;
    // Goes from the highest byte down: 34 12 gives 0x12 first, then 0x1234.
    for (std::size_t i = w; i-- > 0;)
        v = v << 8 | data_[position_ + i];
    position_ += w;
    return v;
}

std::uint8_t field_reader::u8() { return static_cast<std::uint8_t>(take(1)); }
std::uint16_t field_reader::u16() { return static_cast<std::uint16_t>(take(2)); }
std::uint32_t field_reader::u32() { return static_cast<std::uint32_t>(take(4)); }
std::uint64_t field_reader::u64() { return take(8); }
std::int8_t field_reader::i8() { return static_cast<std::int8_t>(take(1)); }
std::int16_t field_reader::i16() { return static_cast<std::int16_t>(take(2)); }
std::int32_t field_reader::i32() { return static_cast<std::int32_t>(take(4)); }
std::int64_t field_reader::i64() { return static_cast<std::int64_t>(take(8)); }

bool field_reader::bytes(void* out, std::size_t size)
{
    if (failed_ || size > size_ - position_) {
        failed_ = true;
        // With size 0, out may be null, so it is kept from memset.
        if (size)
            std::memset(out, 0, size);
        return false;
    }
    if (size)
        std::memcpy(out, data_ + position_, size);
    position_ += size;
    return true;
}

bool field_reader::failed() const
{
    return failed_;
}

std::size_t field_reader::remaining() const
{
    return size_ - position_;
}

std::size_t field_reader::position() const
{
    return position_;
}

bool read_exact(int fd, std::size_t size, std::vector<unsigned char>& out)
{
    out.resize(size);
    std::size_t done = 0;
    while (done < size) {
        long n = host_read(fd, out.data() + done, size - done);
        if (n <= 0) {
            // Drops the unfilled tail, so the vector's size tells how much arrived.
            out.resize(done);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}
