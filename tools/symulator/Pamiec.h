// The recorder's memory: 16-byte records as they go on the wire, and how to make them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace symulator {

using Rekord = std::array<std::uint8_t, 16>;
using Pamiec = std::vector<Rekord>;

inline constexpr int RekordyWBloku = 16;
inline constexpr int MaksPozycji = 99999; // five decimal digits in the memory line

// Number of records in block nr (1-based) of a memory holding `pozycje` records.
int RekordyBloku(long pozycje, long nr);
long LiczbaBlokow(long pozycje);
// The 16-bit byte sum of the records of block nr, as the block check carries it.
std::uint16_t SumaBloku(const Pamiec& pamiec, long nr);
// Record bytes of block nr followed by the low and the high byte of its sum.
std::vector<std::uint8_t> BajtyBloku(const Pamiec& pamiec, long nr);

// A plausible drive: trips with switch-on marks, parking gaps, stops at lights, city, road
// and motorway speeds, and one crossing of midnight near the middle (two or more records).
// `okresSekund` is the logging interval; the same seed always gives the same drive.
Pamiec GenerujTrase(long pozycje, std::uint32_t ziarno, int okresSekund);

// Records from the bytes of a file of 16-byte records; nothing when the size is not a
// multiple of 16 or there are more than MaksPozycji records.
std::optional<Pamiec> PamiecZBajtow(const std::vector<std::uint8_t>& bajty);
std::vector<std::uint8_t> BajtyPamieci(const Pamiec& pamiec);

// Byte string placed inside the block stream (records and check bytes) of block nr at
// offset `przesuniecie` (0 = first record byte). Record bytes outside the string are adjusted
// so that the block sum yields any part of it that falls on the check bytes.
struct Wzorzec {
    long blok = 1;
    int przesuniecie = 0;
    std::string bajty;
};

// Writes the string into the memory; false (memory unchanged) when it does not fit the
// block or no adjustment of the other record bytes reaches the needed sum.
bool WstawWzorzec(Pamiec& pamiec, const Wzorzec& w);

// One reply string per block from block 2 on (block 1 stays a clean reference): LF "OK" CR
// and "ERROR" in turns and in mixed letter case, walking from the check bytes backwards so
// that a few blocks already cover the crossings into the check bytes. Returns how many fit.
long WstawWzorceOdpowiedzi(Pamiec& pamiec);

// Text with the escapes \n, \r, \\ and \xHH turned into bytes; nothing on a bad escape.
std::optional<std::string> RozwinZnaki(const std::string& tekst);

} // namespace symulator
