#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/core/bytes.h"

namespace orvale {

// Builds the body of a LAN message; docs/room-protocol.md gives the forms. A value that is too long logs an error,
// writes nothing and spoils the payload, which then cannot be sent.
class PayloadWriter {
public:
    // One to five bytes. A signed value travels as its bits.
    void WritePacked(std::uint32_t value);
    void WriteBool(bool value);
    // Below 32768 bytes.
    void WriteString(std::string_view text);
    // Below 65536 bytes.
    void WriteBytes(ByteView bytes);

    bool Ok() const { return ok; }
    const Bytes& Data() const { return data; }

private:
    void WriteSized(ByteView bytes, std::size_t limit);
    void WriteLittleEndian(std::uint32_t value, int size);

    Bytes data;
    bool ok = true;
};

// Reads what a PayloadWriter wrote. From the first malformed or missing value on, every read gives zero or nothing
// and Ok() is false, so a caller reads all its fields and asks once.
class PayloadReader {
public:
    explicit PayloadReader(ByteView payload) : rest(payload) {}

    std::uint32_t ReadPacked();
    bool ReadBool();
    std::string ReadString();
    Bytes ReadBytes();

    bool Ok() const { return ok; }

private:
    ByteView ReadSized(std::size_t limit);
    std::uint32_t ReadLittleEndian(int size);
    ByteView Take(std::size_t size);

    ByteView rest;
    bool ok = true;
};

}  // namespace orvale
