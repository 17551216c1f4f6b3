/*
 * Assembles a zip archive in memory from a list of entries. build_zip() writes each entry's local
 * header and data while collecting the matching central directory records, then appends that
 * directory and the end record. Names go in unchecked, and a declared size can differ from the
 * real one.
 */
#pragma once
// Zip files made byte by byte for the tests: what a careful zip writer would
// never make (names that climb out, links, two entries of one name, sizes
// that lie) is made here on purpose.
#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zip_test {

struct ZipEntry {
    std::string name;
    std::string data;
    bool deflate = false;
    bool symlink = false;                        // a Unix link whose target is `data`
    std::optional<std::uint32_t> declared_size;  // what the headers say it unpacks to
};

// Zip numbers are little-endian: 0x04034b50 comes out as the bytes 50 4B 03 04. Bits above the low
// 16 are dropped.
inline void put16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

inline void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

inline std::string raw_deflate(const std::string& data) {
    z_stream z{};
    // Negative window bits give a bare deflate stream without the zlib header and checksum, as
    // zip's method 8 requires.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // With room for the worst case, one Z_FINISH call completes the stream; the string is then cut
    // to the bytes produced.
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

inline std::string build_zip(const std::vector<ZipEntry>& entries) {
    std::string out, central;
    for (const ZipEntry& e : entries) {
        const std::string packed = e.deflate ? raw_deflate(e.data) : e.data;
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size())));
        // A false size goes into both headers, while the checksum and packed size stay true to the
        // data.
        const std::uint32_t size = e.declared_size.value_or(static_cast<std::uint32_t>(e.data.size()));
        // Taken before the local header is appended, because the central record must point at that
        // header's start.
        const auto offset = static_cast<std::uint32_t>(out.size());
        // The run of fields that local and central headers share, in the same order.
        const auto common = [&](std::string& h) {
            put16(h, 20);
            put16(h, 0);
            put16(h, e.deflate ? 8 : 0);
            put16(h, 0);
            put16(h, 0x21);
            put32(h, crc);
            put32(h, static_cast<std::uint32_t>(packed.size()));
            put32(h, size);
            put16(h, static_cast<unsigned>(e.name.size()));
            put16(h, 0);
        };
        put32(out, 0x04034b50);
        common(out);
        out += e.name;
        out += packed;
        put32(central, 0x02014b50);
        // The high byte 3 marks a Unix host, so readers take the mode from the upper half of the
        // external attributes below; that is what makes an entry a link.
        put16(central, (3u << 8) | 20u);
        common(central);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put32(central, (e.symlink ? 0120777u : 0100644u) << 16);
        put32(central, offset);
        central += e.name;
    }
    const auto central_at = static_cast<std::uint32_t>(out.size());
    out += central;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    // The count is written twice, for this disk and for the whole archive, in 16 bits each.
    put16(out, static_cast<unsigned>(entries.size()));
    put16(out, static_cast<unsigned>(entries.size()));
    put32(out, static_cast<std::uint32_t>(central.size()));
    put32(out, central_at);
    put16(out, 0);
    return out;
}

inline std::vector<std::uint8_t> as_bytes(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace zip_test
