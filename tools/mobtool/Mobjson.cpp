#include "Mobjson.h"

#include "Mobfields.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <span>
#include <vector>

namespace vz::mobtool {
namespace {

using json = nlohmann::json;

constexpr const char* FormatTag = "vizuzor-mob";
constexpr unsigned FormatVersion = 1;
constexpr int OutsideLineBytes = 32; // bytes per "Outside" line in the written text

// ---------------------------------------------------------------- writing

// Name bytes as UTF-8 of the same Latin-1 code points.
std::string NameUtf8(const TMobName& name)
{
    std::string s;
    for (char ch : name.View()) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            s.push_back(ch);
        } else {
            s.push_back(static_cast<char>(0xC0 | (b >> 6)));
            s.push_back(static_cast<char>(0x80 | (b & 0x3F)));
        }
    }
    return s;
}

// One JSON string in ASCII, every other character escaped.
std::string QuoteAscii(const std::string& utf8) { return json(utf8).dump(-1, ' ', true); }

template<typename Rec, int N>
void WriteRecords(std::string& out, const char* key, const TOneBased<Rec, N>& recs,
                  std::span<const TFieldDef<Rec>> fields)
{
    out += "  \"";
    out += key;
    out += "\": [\n";
    for (int i = 1; i <= N; ++i) {
        const Rec& r = recs[i];
        out += "    {\n      \"Number\": " + std::to_string(i);
        for (const auto& f : fields) {
            out += ",\n      \"";
            out += f.Name;
            out += "\": ";
            if (f.IsName()) {
                out += NameToJsonText(r.Name);
            } else if (f.Count == 1) {
                out += std::to_string(f.Get(r, 1));
            } else {
                out += '[';
                for (int k = 1; k <= f.Count; ++k) {
                    if (k > 1)
                        out += ", ";
                    out += std::to_string(f.Get(r, k));
                }
                out += ']';
            }
        }
        out += i < N ? "\n    },\n" : "\n    }\n";
    }
    out += "  ],\n";
}

void WriteOutside(std::string& out, const std::array<uint8_t, MobFileSize>& bytes)
{
    static const char hex[] = "0123456789abcdef";
    std::vector<std::string> lines;
    int p = 0;
    while (p < MobFileSize) {
        if (bytes[static_cast<size_t>(p)] == 0) {
            ++p;
            continue;
        }
        // A run of non-zero bytes, cut into lines of OutsideLineBytes.
        const int start = p;
        std::string h;
        while (p < MobFileSize && bytes[static_cast<size_t>(p)] != 0 && p - start < OutsideLineBytes) {
            const uint8_t b = bytes[static_cast<size_t>(p)];
            h.push_back(hex[b >> 4]);
            h.push_back(hex[b & 15]);
            ++p;
        }
        lines.push_back("    {\"Offset\": " + std::to_string(start) + ", \"Bytes\": \"" + h + "\"}");
    }
    if (lines.empty()) {
        out += "  \"Outside\": []\n";
        return;
    }
    out += "  \"Outside\": [\n";
    for (size_t i = 0; i < lines.size(); ++i) {
        out += lines[i];
        out += i + 1 < lines.size() ? ",\n" : "\n";
    }
    out += "  ]\n";
}

// ---------------------------------------------------------------- reading

struct TImportError {
    std::string Text;
};

[[noreturn]] void Fail(std::string text) { throw TImportError {std::move(text)}; }

// A short view of a JSON value for messages.
std::string Shown(const json& v)
{
    // A number that is no integer is held as the text it was written as.
    std::string s = v.is_binary() ? std::string(v.get_binary().begin(), v.get_binary().end()) : v.dump(-1, ' ', true);
    if (s.size() > 40)
        s = s.substr(0, 37) + "...";
    return s;
}

std::string TypeWord(const json& v)
{
    if (v.is_string())
        return "a text " + Shown(v);
    if (v.is_array())
        return "an array";
    if (v.is_object())
        return "an object";
    if (v.is_boolean())
        return Shown(v);
    if (v.is_null())
        return "null";
    return Shown(v);
}

unsigned ReadNumber(const json& v, const std::string& where, unsigned max)
{
    if (v.is_number_unsigned()) {
        const auto n = v.get<json::number_unsigned_t>();
        if (n > max)
            Fail(where + ": " + std::to_string(n) + " is out of range 0.." + std::to_string(max));
        return static_cast<unsigned>(n);
    }
    if (v.is_number_integer())
        Fail(where + ": " + Shown(v) + " is out of range 0.." + std::to_string(max));
    if (v.is_binary() || v.is_number_float())
        Fail(where + ": expected a whole number 0.." + std::to_string(max) + ", found " + Shown(v));
    Fail(where + ": expected a number, found " + TypeWord(v));
}

const json& Member(const json& obj, const char* key, const std::string& who)
{
    const auto it = obj.find(key);
    if (it == obj.end())
        Fail(who + (who.empty() ? "" : ": ") + "missing field \"" + key + "\"");
    return *it;
}

void CheckKeys(const json& obj, const std::vector<std::string>& allowed, const std::string& who)
{
    for (const auto& item : obj.items()) {
        bool known = false;
        for (const auto& k : allowed)
            known = known || k == item.key();
        if (!known)
            Fail(who + (who.empty() ? "" : ": ") + "unknown field " + QuoteAscii(item.key()));
    }
}

// Decodes valid UTF-8 (the parser has checked it) into code points.
std::vector<char32_t> CodePoints(const std::string& s)
{
    std::vector<char32_t> cps;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        ++i;
        for (; extra > 0 && i < s.size(); --extra, ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        cps.push_back(cp);
    }
    return cps;
}

TMobName ReadName(const json& v, const std::string& where)
{
    if (!v.is_string())
        Fail(where + ": expected a text, found " + TypeWord(v));
    std::string bytes;
    for (char32_t cp : CodePoints(v.get<std::string>())) {
        if (cp == 0)
            Fail(where + ": holds a NUL byte");
        if (cp > 0xFF) {
            char u[16];
            std::snprintf(u, sizeof u, "U+%04X", static_cast<unsigned>(cp));
            Fail(where + ": character " + u + " is not a single byte (U+0001..U+00FF)");
        }
        bytes.push_back(static_cast<char>(cp));
    }
    if (bytes.size() > size_t(TMobName::MaxLen))
        Fail(where + ": longer than 15 bytes (" + std::to_string(bytes.size()) + ")");
    return TMobName(bytes);
}

template<typename Rec, int N>
void ReadRecords(const json& top, const char* key, const char* word, TOneBased<Rec, N>& recs,
                 std::span<const TFieldDef<Rec>> fields)
{
    const json& arr = Member(top, key, "");
    if (!arr.is_array())
        Fail(std::string(key) + ": expected an array of " + std::to_string(N) + " records, found " + TypeWord(arr));
    if (arr.size() != size_t(N))
        Fail(std::string(key) + ": " + std::to_string(arr.size()) + " records, expected " + std::to_string(N));

    std::vector<std::string> allowed {"Number"};
    for (const auto& f : fields)
        allowed.emplace_back(f.Name);

    for (int i = 1; i <= N; ++i) {
        const json& j = arr[static_cast<size_t>(i - 1)];
        const std::string who = std::string(word) + " " + std::to_string(i);
        if (!j.is_object())
            Fail(who + ": expected an object, found " + TypeWord(j));
        CheckKeys(j, allowed, who);
        const unsigned number = ReadNumber(Member(j, "Number", who), who + " Number", 65535);
        if (number != unsigned(i))
            Fail(who + ": Number is " + std::to_string(number) + ", expected " + std::to_string(i));
        Rec& r = recs[i];
        for (const auto& f : fields) {
            const json& v = Member(j, f.Name, who);
            const std::string where = who + " " + f.Name;
            if (f.IsName()) {
                r.Name = ReadName(v, where);
                continue;
            }
            if (f.Count == 1) {
                f.Set(r, 1, ReadNumber(v, where, f.Max));
                continue;
            }
            if (!v.is_array() || v.size() != size_t(f.Count))
                Fail(where + ": expected an array of " + std::to_string(f.Count) + " numbers, found " +
                     (v.is_array() ? std::to_string(v.size()) + " elements" : TypeWord(v)));
            for (int k = 1; k <= f.Count; ++k)
                f.Set(r, k, ReadNumber(v[static_cast<size_t>(k - 1)], where + "[" + std::to_string(k) + "]", f.Max));
        }
    }
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void ReadOutside(const json& top, std::array<uint8_t, MobFileSize>& bytes)
{
    const json& arr = Member(top, "Outside", "");
    if (!arr.is_array())
        Fail("Outside: expected an array of runs, found " + TypeWord(arr));
    const auto& mask = ColumnByteMask();
    std::vector<bool> given(MobFileSize, false);
    for (size_t n = 0; n < arr.size(); ++n) {
        const json& run = arr[n];
        std::string who = "outside run " + std::to_string(n + 1);
        if (!run.is_object())
            Fail(who + ": expected an object, found " + TypeWord(run));
        CheckKeys(run, {"Offset", "Bytes"}, who);
        const unsigned offset = ReadNumber(Member(run, "Offset", who), who + " Offset", MobFileSize - 1);
        who += " (offset " + std::to_string(offset) + ")";
        const json& b = Member(run, "Bytes", who);
        if (!b.is_string())
            Fail(who + " Bytes: expected a text of hex digits, found " + TypeWord(b));
        const std::string hex = b.get<std::string>();
        if (hex.size() % 2 != 0)
            Fail(who + " Bytes: odd number of hex digits");
        const size_t count = hex.size() / 2;
        if (offset + count > size_t(MobFileSize))
            Fail(who + ": " + std::to_string(count) + " bytes run past the end of the file (" +
                 std::to_string(MobFileSize) + " bytes)");
        for (size_t k = 0; k < count; ++k) {
            const int hi = HexDigit(hex[2 * k]);
            const int lo = HexDigit(hex[2 * k + 1]);
            if (hi < 0 || lo < 0)
                Fail(who + " Bytes: " + QuoteAscii(hex.substr(2 * k, 2)) + " is not a hex byte");
            const size_t p = offset + k;
            if (mask[p])
                Fail(who + ": byte " + std::to_string(p) + " lies in a column entry");
            if (given[p])
                Fail(who + ": byte " + std::to_string(p) + " is also given by an earlier run");
            given[p] = true;
            bytes[p] = static_cast<uint8_t>(hi * 16 + lo);
        }
    }
}

// ---------------------------------------------------------------- parsing

// The parser's own tree builder keeps the last of two equal keys without a word (a
// hand-merged file can hold both), and its filtering callback costs time that grows
// with the square of an array's length. This builder makes the same tree from the
// parser's events in time linear in the input, and refuses at once: a second equal
// key in an object; nesting far deeper than a mob's text has (4 levels); and more
// values than the text of a mob can hold, so that no input can make it build a
// tree much larger than a mob's.
constexpr int MaxNesting = 16;

// The most values (numbers, texts, arrays, objects) a mob's text can hold: every
// record with every field, and one outside run of three values per outside byte.
size_t MaxValues()
{
    static const size_t max = [] {
        const auto recordValues = [](auto fields, int records) {
            size_t perRecord = 2; // the object and its "Number"
            for (const auto& f : fields)
                perRecord += f.Count == 1 ? 1 : size_t(f.Count) + 1;
            return 1 + perRecord * size_t(records);
        };
        const auto& mask = ColumnByteMask();
        const size_t outside = size_t(std::count(mask.begin(), mask.end(), false));
        return 3 + recordValues(UnitFields(), MaxUnits) + recordValues(WeaponFields(), MaxWeapons) +
            recordValues(FormationFields(), MaxFormations) + 1 + 3 * outside;
    }();
    return max;
}

size_t g_lastSteps = 0; // events handled by the last parse, for the linear-time test

class TTreeBuilder {
public:
    explicit TTreeBuilder(json& root) : root_(root) {}
    ~TTreeBuilder() { g_lastSteps = steps_; }
    TTreeBuilder(const TTreeBuilder&) = delete;
    TTreeBuilder& operator=(const TTreeBuilder&) = delete;

    bool null() { return Add(nullptr); }
    bool boolean(bool v) { return Add(v); }
    // Only negative numbers arrive here; -0 is 0.
    bool number_integer(json::number_integer_t v) { return v == 0 ? Add(json::number_unsigned_t(0)) : Add(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Add(v); }
    // A number that is no integer is kept as the text it was written as (in a binary
    // value, which JSON text cannot hold otherwise), so that its refusal can quote it.
    bool number_float(json::number_float_t, const std::string& text)
    {
        return Add(json::binary(json::binary_t::container_type(text.begin(), text.end())));
    }
    bool string(std::string& v) { return Add(std::move(v)); }
    bool binary(json::binary_t& v) { return Add(std::move(v)); }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(std::string& k)
    {
        ++steps_;
        json& obj = *stack_.back();
        if (obj.contains(k))
            Fail(Where() + "duplicate field " + QuoteAscii(k));
        keys_.back() = k;
        element_ = &obj[k];
        return true;
    }
    // The parser's own error, with its position, goes to the caller as it would
    // from json::parse.
    bool parse_error(std::size_t, const std::string&, const json::exception& e)
    {
        if (const auto* p = dynamic_cast<const json::parse_error*>(&e))
            throw *p;
        Fail(std::string("malformed JSON: ") + e.what());
    }

private:
    template<typename V>
    json* Place(V&& v)
    {
        if (++steps_, ++values_ > MaxValues())
            Fail("more than " + std::to_string(MaxValues()) + " values, more than the text of a mob can hold");
        if (stack_.empty()) {
            root_ = json(std::forward<V>(v));
            return &root_;
        }
        json& top = *stack_.back();
        if (top.is_array()) {
            top.emplace_back(std::forward<V>(v));
            return &top.back();
        }
        *element_ = json(std::forward<V>(v));
        return element_;
    }
    template<typename V>
    bool Add(V&& v)
    {
        Place(std::forward<V>(v));
        return true;
    }
    bool Open(json&& container)
    {
        if (stack_.size() >= size_t(MaxNesting))
            Fail("nested deeper than " + std::to_string(MaxNesting) + " levels");
        stack_.push_back(Place(std::move(container)));
        keys_.emplace_back();
        return true;
    }
    bool Close()
    {
        ++steps_;
        stack_.pop_back();
        keys_.pop_back();
        return true;
    }

    // The record or run holding the key, "" at the top level.
    std::string Where() const
    {
        if (stack_.size() < 3 || !stack_[1]->is_array())
            return stack_.size() == 1 ? "" : "in " + QuoteAscii(keys_[0]) + ": ";
        const std::string& k = keys_[0];
        const std::string n = std::to_string(stack_[1]->size());
        if (k == "Units")
            return "unit " + n + ": ";
        if (k == "Weapons")
            return "weapon " + n + ": ";
        if (k == "Formations")
            return "formation " + n + ": ";
        if (k == "Outside")
            return "outside run " + n + ": ";
        return "in " + QuoteAscii(k) + ": ";
    }

    json& root_;
    std::vector<json*> stack_; // the open arrays and objects, outermost first
    std::vector<std::string> keys_; // the last key of each open object
    json* element_ = nullptr; // the member the last key made
    size_t values_ = 0;
    size_t steps_ = 0;
};

// "line L, column C" of the character at 1-based position byte of text.
std::string LineColumn(std::string_view text, size_t byte)
{
    const size_t at = std::min(byte > 0 ? byte - 1 : 0, text.size());
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

// The parser's reason without its own prefix and position.
std::string ParseReason(const std::string& what)
{
    const auto p = what.find("parse error");
    if (p == std::string::npos)
        return what;
    const auto colon = what.find(": ", p);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

} // namespace

namespace seam {
size_t LastParseSteps() { return g_lastSteps; }
} // namespace seam

std::string NameToUtf8(const TMobName& name) { return NameUtf8(name); }

std::string NameToJsonText(const TMobName& name) { return QuoteAscii(NameUtf8(name)); }

std::string MobToJson(const TMobData& doc)
{
    std::string out;
    out.reserve(600000);
    out += "{\n  \"Format\": \"";
    out += FormatTag;
    out += "\",\n  \"Version\": " + std::to_string(FormatVersion) + ",\n";
    WriteRecords(out, "Units", doc.Units, UnitFields());
    WriteRecords(out, "Weapons", doc.Weapons, WeaponFields());
    WriteRecords(out, "Formations", doc.Formations, FormationFields());
    WriteOutside(out, doc.Outside);
    out += "}\n";
    return out;
}

bool MobFromJson(std::string_view text, TMobData& doc, QString* error)
{
    try {
        json top;
        try {
            TTreeBuilder builder(top);
            json::sax_parse(text.begin(), text.end(), &builder);
        } catch (const json::parse_error& e) {
            Fail(LineColumn(text, e.byte) + ": malformed JSON: " + ParseReason(e.what()));
        }
        if (!top.is_object())
            Fail("expected a JSON object at the top, found " + TypeWord(top));
        CheckKeys(top, {"Format", "Version", "Units", "Weapons", "Formations", "Outside"}, "");
        const json& format = Member(top, "Format", "");
        if (format != FormatTag)
            Fail("Format: expected \"" + std::string(FormatTag) + "\", found " + TypeWord(format));
        const unsigned version = ReadNumber(Member(top, "Version", ""), "Version", 65535);
        if (version != FormatVersion)
            Fail("Version: " + std::to_string(version) + " is not known (this program reads version " +
                 std::to_string(FormatVersion) + ")");

        auto fresh = std::make_unique<TMobData>();
        ReadRecords(top, "Units", "unit", fresh->Units, UnitFields());
        ReadRecords(top, "Weapons", "weapon", fresh->Weapons, WeaponFields());
        ReadRecords(top, "Formations", "formation", fresh->Formations, FormationFields());
        ReadOutside(top, fresh->Outside);
        doc = *fresh;
        return true;
    } catch (const TImportError& e) {
        if (error)
            *error = QString::fromStdString(e.Text);
    } catch (const json::exception& e) {
        if (error)
            *error = QString::fromStdString(std::string("malformed JSON: ") + e.what());
    }
    return false;
}

} // namespace vz::mobtool
