/*
 * Packs a race into bytes, appends a check and spells the result as base64url, and reads such text
 * back. Encode refuses values out of range, writes the numbers with PutVarint and ends in Seal,
 * which adds Crc16 and calls ToBase64. Decode goes the other way through FromBase64, the check and
 * a Reader, and answers bad text with a sentence from Fail instead of throwing. Both sides hold to
 * one spelling per race, so changing how a number is packed means changing both.
 */
#include "game/services/ReplayCode.h"

#include <array>
#include <stdexcept>

namespace medley {

namespace {
// A letter's position is its six-bit value; FromBase64 builds its reverse table from this same
// string.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::uint8_t kNotBase64 = 0xFF;
constexpr std::size_t kCheckBytes = 2;
// Nine bytes of seven bits carry 63 bits, so a 64-bit number can need a tenth.
constexpr int kMaxVarintBytes = 10;

// CRC-16/CCITT of the byte count (two bytes, high first) and then the bytes: with the count in,
// a code with its check kept but bytes added or cut (a zero byte after it, say) does not pass.
std::uint16_t Crc16(const std::vector<std::uint8_t>& bytes, std::size_t count) {
    std::uint16_t crc = 0xFFFF;
    const auto add = [&crc](std::uint8_t b) {
        crc ^= static_cast<std::uint16_t>(b << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    };
    // Two bytes are enough for any code Decode accepts: 4096 letters carry 3072 bytes.
    add(static_cast<std::uint8_t>(count >> 8 & 0xFF));
    add(static_cast<std::uint8_t>(count & 0xFF));
    for (std::size_t i = 0; i < count; ++i) add(bytes[i]);
    return crc;
}

// Low seven bits first, with the high bit set on every byte but the last: 300 becomes 0xAC 0x02.
void PutVarint(std::vector<std::uint8_t>& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(v));
}

std::string ToBase64(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t acc = 0;
    int bits = 0;
    for (const std::uint8_t b : bytes) {
        acc = (acc << 8) | b;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            text.push_back(kAlphabet[(acc >> bits) & 63]);
        }
    }
    // Left-over bits are filled up with zeros on the right: the single byte 0xFF becomes "_w".
    if (bits > 0) text.push_back(kAlphabet[(acc << (6 - bits)) & 63]);
    return text;
}

// Only the canonical text of some bytes: no padding, and the unused low bits of the last
// character zero, so one race has one code.
std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text) {
    static const auto table = [] {
        std::array<std::uint8_t, 256> t{};
        t.fill(kNotBase64);
        for (std::uint8_t i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = i;
        return t;
    }();
    // One letter left over holds six bits, too few for a byte, so no encoding has this length.
    if (text.size() % 4 == 1) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t acc = 0;
    int bits = 0;
    for (const char c : text) {
        const std::uint8_t v = table[static_cast<unsigned char>(c)];
        if (v == kNotBase64) return std::nullopt;
        // At most 12 bits are still pending here, so the mask drops only bits already written out.
        acc = ((acc << 6) | v) & 0xFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(acc >> bits));
        }
    }
    // "_w" reads as 0xFF, while "_x" would give the same byte but leaves a set bit over and is
    // refused.
    if ((acc & ((1u << bits) - 1)) != 0) return std::nullopt;
    return bytes;
}

// Walks the bytes before end, which leaves out the check. It keeps a reference, so the vector must
// outlive it.
class Reader {
public:
    Reader(const std::vector<std::uint8_t>& bytes, std::size_t end) : bytes_(bytes), end_(end) {}
    bool done() const { return at_ == end_; }
    // Does not test for the end; Decode has made sure of at least one byte before calling it.
    std::uint8_t Byte() { return bytes_[at_++]; }
    // None when the bytes run out, the number is longer than 64 bits or carries padding.
    std::optional<std::uint64_t> Varint() {
        std::uint64_t v = 0;
        for (int i = 0; i < kMaxVarintBytes && at_ < end_; ++i) {
            const std::uint8_t b = bytes_[at_++];
            // The tenth byte has room for bit 63 alone; anything above 1 would overflow or ask for
            // an eleventh byte.
            if (i == kMaxVarintBytes - 1 && b > 1) return std::nullopt;
            v |= static_cast<std::uint64_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) {
                // A last byte of zero adds nothing: 0x80 0x00 would be a second spelling of 0.
                if (b == 0 && i > 0) return std::nullopt;
                return v;
            }
        }
        return std::nullopt;
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t end_;
    std::size_t at_ = 0;
};

DecodedReplay Fail(std::string why) { return {std::nullopt, std::move(why)}; }
}  // namespace

std::string ReplayCode::Encode() const {
    if (cap < 1 || cap > kMaxCap) throw std::invalid_argument("replay: the cap must be from 1 to 10");
    if (level < 1 || level > kMaxLevel) throw std::invalid_argument("replay: the level is out of range");
    std::vector<std::uint8_t> bytes;
    // Version 1 with cap 5 gives 0x15.
    bytes.push_back(static_cast<std::uint8_t>(kVersion << 4 | cap));
    PutVarint(bytes, static_cast<std::uint64_t>(level));
    PutVarint(bytes, seed);
    std::uint32_t last = 0;
    for (const Press& p : presses) {
        // Equal frames pass, so several presses can share one frame.
        if (p.frame < last || p.frame > kMaxFrame) throw std::invalid_argument("replay: presses out of order");
        if (p.button >= kButtons || (p.key && p.button == static_cast<std::uint8_t>(Button::touch)))
            throw std::invalid_argument("replay: no such button");
        // One number holds all three parts: button 3 by pointer, 30 frames after the previous
        // press, is 30 x 20 + 3 x 2 + 0 = 606.
        PutVarint(bytes, std::uint64_t{p.frame - last} * (kButtons * 2) + p.button * 2u + (p.key ? 1u : 0u));
        last = p.frame;
    }
    return Seal(std::move(bytes));
}

// Takes the bytes as they are, without looking at their meaning. The check is computed before its
// own two bytes are added.
std::string ReplayCode::Seal(std::vector<std::uint8_t> bytes) {
    const std::uint16_t crc = Crc16(bytes, bytes.size());
    bytes.push_back(static_cast<std::uint8_t>(crc >> 8));
    bytes.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    return ToBase64(bytes);
}

DecodedReplay ReplayCode::Decode(std::string_view text) {
    if (text.empty()) return Fail("the code is empty");
    if (text.size() > kMaxChars) return Fail("the code is too long to be one");
    const auto bytes = FromBase64(text);
    if (!bytes) return Fail("it has letters a replay code cannot have (it may have been cut or changed)");
    if (bytes->size() < 1 + kCheckBytes) return Fail("it is too short (it may have been cut)");
    const std::size_t body = bytes->size() - kCheckBytes;
    const std::uint16_t crc = static_cast<std::uint16_t>((*bytes)[body] << 8 | (*bytes)[body + 1]);
    // Tested before the version is read, so a damaged first byte is reported as damage and not as
    // a newer format.
    if (crc != Crc16(*bytes, body)) return Fail("it is damaged (its check does not match)");

    Reader in(*bytes, body);
    const std::uint8_t head = in.Byte();
    const int version = head >> 4;
    if (version > kVersion)
        return Fail("it was made by a newer version of Medley (format " + std::to_string(version) + ")");
    if (version < 1) return Fail("it is not a replay code Medley makes (format 0)");
    ReplayCode code;
    code.cap = head & 0x0F;
    // Four bits can hold 0 to 15, so 0 and 11 to 15 have to be turned away.
    if (code.cap < 1 || code.cap > kMaxCap) return Fail("its multiplier cap " + std::to_string(code.cap) + " is not 1 to 10");
    const auto level = in.Varint();
    if (!level || *level < 1 || *level > static_cast<std::uint64_t>(kMaxLevel))
        return Fail("it names no level from 1 to 999999");
    code.level = static_cast<int>(*level);
    const auto seed = in.Varint();
    if (!seed || *seed > UINT32_MAX) return Fail("its seed is not a 32-bit number");
    code.seed = static_cast<std::uint32_t>(*seed);
    std::uint64_t frame = 0;
    // The number of presses is not stored: they run to the end of the body, and none at all is
    // valid.
    while (!in.done()) {
        const auto v = in.Varint();
        if (!v) return Fail("a press in it is cut short");
        // Undoes Encode's packing: 606 / 20 is 30 frames, 606 % 20 / 2 is button 3 and the even
        // number means no key. The remainder keeps the button within 0 to 9, so it needs no range
        // test.
        const std::uint64_t delta = *v / (kButtons * 2);
        // Compared by subtraction because frame + delta could wrap for a huge delta; frame never
        // passes kMaxFrame, so the difference cannot go below zero.
        if (delta > kMaxFrame - frame) return Fail("its presses run past " + std::to_string(kMaxFrame) + " frames");
        frame += delta;
        Press p;
        p.frame = static_cast<std::uint32_t>(frame);
        p.button = static_cast<std::uint8_t>(*v % (kButtons * 2) / 2);
        p.key = *v % 2 == 1;
        if (p.key && p.button == static_cast<std::uint8_t>(Button::touch)) return Fail("it has a touch sent by a key");
        code.presses.push_back(p);
    }
    return {std::move(code), {}};
}

}  // namespace medley
