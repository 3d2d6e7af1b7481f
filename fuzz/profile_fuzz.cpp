// libFuzzer target for the settings-file format: the input is a script of changes, a NUL and the
// text of a profile file. The text is read as it stands (every value at most 2047 characters, no
// zero byte), the changes are applied, and the result must read back every value written last and
// no key of a section erased after its last write. Applying no changes must give the text back
// byte for byte. Crashes, sanitizer reports, hangs and failed checks are findings.
#include "ProfileEditor.h"
#include "ProfileReader.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

const char* const kSections[] = { "TfrmMailContent", "TfrmMailContent.txtMessage_Lines", "s" };
const char* const kKeys[] = { "Count", "Item0", "Item1", "txtSubject_Text", "k" };

// A value the reader gives back unchanged: no blanks or quotes at its ends, no line breaks or zero
// bytes, at most 2047 characters.
std::string PlainValue(std::string_view bytes)
{
    std::string value;
    for (const char c : bytes)
        if (c != '\r' && c != '\n' && c != '\0' && value.size() < 2047)
            value += c;
    while (!value.empty()
        && (value.front() == ' ' || value.front() == '\t' || value.front() == '"'
            || value.front() == '\''))
        value.erase(0, 1);
    while (!value.empty()
        && (value.back() == ' ' || value.back() == '\t' || value.back() == '"'
            || value.back() == '\''))
        value.pop_back();
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = std::min(input.find('\0'), input.size());
    const std::string_view script = input.substr(0, split);
    const std::string content(input.substr(std::min(split + 1, input.size())));

    const quillmere::ProfileReader original(content);
    for (const char* section : kSections)
        for (const char* key : kKeys) {
            const std::optional<std::string> value = original.Read(section, key);
            Check(!value || (value->size() <= 2047 && value->find('\0') == std::string::npos));
        }

    Check(quillmere::ProfileEditor().ApplyTo(content) == content);

    // Each script byte picks a section and a key; its high bit erases the section instead. The
    // value is the next few bytes of the script.
    quillmere::ProfileEditor editor;
    std::map<std::pair<int, int>, std::string> expected; // by section and key
    std::map<int, bool> erased;
    for (std::size_t i = 0; i < script.size(); i += 4) {
        const auto op = static_cast<unsigned char>(script[i]);
        const int section = op % 3;
        const int key = (op / 3) % 5;
        if (op & 0x80) {
            editor.EraseSection(kSections[section]);
            erased[section] = true;
            std::erase_if(
                expected, [&](const auto& entry) { return entry.first.first == section; });
            continue;
        }
        const std::string value = PlainValue(script.substr(i + 1, 3));
        editor.WriteString(kSections[section], kKeys[key], value);
        expected[{ section, key }] = value;
    }

    const quillmere::ProfileReader result(editor.ApplyTo(content));
    for (const auto& [where, value] : expected)
        Check(result.Read(kSections[where.first], kKeys[where.second]) == value);
    for (const auto& [section, wasErased] : erased) {
        bool written = false;
        for (const auto& entry : expected)
            written = written || entry.first.first == section;
        if (wasErased && !written)
            Check(result.KeyCount(kSections[section]) == 0);
    }
    return 0;
}
