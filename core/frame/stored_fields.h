// The stored-field codec every file format is written and read through:
// fixed-width little-endian integers and raw byte runs, appended to a buffer
// or taken from bytes read whole, so no struct is ever dumped and no read
// can run past what arrived.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Appends little-endian fields to a byte buffer.
class field_writer {
public:
    void u8(std::uint8_t v);
    void u16(std::uint16_t v);
    void u32(std::uint32_t v);
    void u64(std::uint64_t v);
    void i8(std::int8_t v);
    void i16(std::int16_t v);
    void i32(std::int32_t v);
    void i64(std::int64_t v);
    void bytes(const void* data, std::size_t size);
    const std::vector<unsigned char>& data() const;
    // Writes everything to the descriptor; false (nothing said) when not all of it went.
    bool write_to(int fd) const;

private:
    void put(std::uint64_t v, int width);
    std::vector<unsigned char> buffer_;
};

// Reads little-endian fields from bytes it does not own. A read past the end
// gives 0 (or leaves the bytes zeroed), reads nothing and sets failed(): a
// short input is reported once, by the caller. Once failed, every later read
// fails too, so a record is never assembled from fields out of step.
class field_reader {
public:
    field_reader(const unsigned char* data, std::size_t size);
    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::uint64_t u64();
    std::int8_t i8();
    std::int16_t i16();
    std::int32_t i32();
    std::int64_t i64();
    bool bytes(void* out, std::size_t size);
    bool failed() const;
    std::size_t remaining() const;
    std::size_t position() const;

private:
    std::uint64_t take(int width);
    const unsigned char* data_;
    std::size_t size_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

// Reads exactly size bytes from the descriptor into out (resized); false on a
// short read or an error, and out then holds only the bytes that did arrive.
bool read_exact(int fd, std::size_t size, std::vector<unsigned char>& out);
