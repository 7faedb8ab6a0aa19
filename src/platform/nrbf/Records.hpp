#pragma once
// Record and type bytes of the binary object-graph format, shared by the writer and reader.

#include "platform/nrbf/Graph.hpp"

#include <cstdint>

namespace platform::nrbf::record {

inline constexpr std::uint8_t Header = 0x00;
inline constexpr std::uint8_t ClassWithId = 0x01;
inline constexpr std::uint8_t ClassWithMembersAndTypes = 0x05;
inline constexpr std::uint8_t ObjectString = 0x06;
inline constexpr std::uint8_t Array = 0x07;
inline constexpr std::uint8_t MemberReference = 0x09;
inline constexpr std::uint8_t ObjectNull = 0x0A;
inline constexpr std::uint8_t MessageEnd = 0x0B;
inline constexpr std::uint8_t Library = 0x0C;
inline constexpr std::uint8_t NullRunShort = 0x0D; // count in one byte
inline constexpr std::uint8_t NullRunLong = 0x0E;  // count in four bytes

// Member type bytes.
inline constexpr std::uint8_t TypePrimitive = 0;
inline constexpr std::uint8_t TypeString = 1;
inline constexpr std::uint8_t TypeClass = 4;

// Primitive type bytes.
inline constexpr std::uint8_t PrimitiveBoolean = 1;
inline constexpr std::uint8_t PrimitiveInt32 = 8;

inline constexpr std::uint8_t ArraySingle = 0;

// The member type byte a class record carries for a member of this kind.
constexpr std::uint8_t TypeByteOf(MemberType type) {
    switch (type) {
    case MemberType::Boolean:
    case MemberType::Int32:
        return TypePrimitive;
    case MemberType::String:
        return TypeString;
    case MemberType::Object:
    case MemberType::Array:
        return TypeClass;
    }
    return TypeClass;
}

} // namespace platform::nrbf::record
