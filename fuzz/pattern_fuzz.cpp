// libFuzzer target for the pattern engine: the input is a modifier byte, a pattern, a NUL and a
// subject. The pattern is compiled with the six modifiers taken from the byte's low bits, every
// match of the subject is found with Exec and ExecNext, and each reported match is checked
// against the subject. The same program is then run by the matcher with and without its
// shortcuts, which must agree on every match and group. Errors the engine raises on purpose are
// fine; crashes, sanitizer reports, hangs, wrong spans and disagreements are findings.
#include "CaseFlip1252.h"
#include "PatternCompiler.h"
#include "PatternEngine.h"
#include "PatternFault.h"
#include "PatternMatchPlan.h"
#include "PatternMatcher.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Every match the way Exec and ExecNext find them, and the groups the last search left.
std::string Outcome(const quillmere::PatternProgram& program, const quillmere::MatchPlan& plan,
    const quillmere::LineBreakSettings& lineBreaks, const std::string& subject)
{
    quillmere::PatternMatcher matcher;
    matcher.SetProgram(&program, &plan);
    matcher.SetLineBreaks(lineBreaks);
    const auto* text = reinterpret_cast<const unsigned char*>(subject.c_str());
    auto slots = [&] {
        std::string out;
        for (int n = 0; n < quillmere::kGroupSlots; ++n) {
            if (matcher.GroupStart(n) != nullptr && matcher.GroupEnd(n) != nullptr)
                out += std::to_string(n) + ":" + std::to_string(matcher.GroupStart(n) - text) + "-"
                    + std::to_string(matcher.GroupEnd(n) - text) + " ";
        }
        return out;
    };
    std::string out;
    try {
        std::size_t from = 0;
        while (from <= subject.size() && matcher.Search(text, text + subject.size(), from)) {
            out += "[" + slots() + "]";
            const auto start = static_cast<std::size_t>(matcher.GroupStart(0) - text);
            from = static_cast<std::size_t>(matcher.GroupEnd(0) - text);
            if (from == start)
                ++from;
        }
        out += "left " + slots();
    } catch (const quillmere::PatternFault& fault) {
        out += "fault " + std::to_string(fault.code);
    }
    return out;
}

void CompareShortcuts(std::uint8_t flags, std::string_view expression, std::string_view subject)
{
    quillmere::CompileSettings settings;
    settings.modifierBits = flags & 0x3f;
    settings.spaceCharacters = " \t\n\r\f";
    settings.wordCharacters = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_";
    settings.lineSeparatorsDefined = true;
    settings.caseFlip = quillmere::CaseFlip1252Table();
    quillmere::PatternProgram program;
    try {
        program = quillmere::PatternCompiler(settings).Compile(expression);
    } catch (const quillmere::PatternFault&) {
        return;
    }
    quillmere::LineBreakSettings lineBreaks;
    lineBreaks.singles['\r'] = 1;
    lineBreaks.singles['\n'] = 1;
    lineBreaks.paired = true;
    lineBreaks.head = '\r';
    lineBreaks.tail = '\n';
    const std::string text(subject.substr(0, subject.find('\0')));
    const quillmere::MatchPlan fast = quillmere::BuildMatchPlan(program, settings.caseFlip);
    const quillmere::MatchPlan plain = quillmere::BuildMatchPlan(program, settings.caseFlip, false);
    Check(Outcome(program, fast, lineBreaks, text) == Outcome(program, plain, lineBreaks, text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t split = input.find('\0');
    const std::string_view expression = input.substr(0, split);
    const std::string_view subject
        = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    // Backtracking is exponential on nested repetitions by design; short texts keep runs finite.
    if (expression.size() > 64 || subject.size() > 48)
        return 0;

    CompareShortcuts(data[0], expression, subject);

    quillmere::TPattern pattern;
    try {
        for (int index = 1; index <= 6; ++index)
            pattern.SetModifierFlag(index, (data[0] >> (index - 1)) & 1);
        if ((data[0] & 0x40) != 0)
            pattern.SetLinePairedSeparator("");
        if ((data[0] & 0x80) != 0)
            pattern.SetLineBreakChars("\n;");
        pattern.SetExpression(expression);
        const std::string_view visible = subject.substr(0, subject.find('\0'));
        int previousEnd = 0;
        for (bool found = pattern.Exec(subject); found; found = pattern.ExecNext()) {
            const int pos = pattern.MatchPos(0);
            const int len = pattern.MatchLen(0);
            Check(pos >= 1 && len >= 0);
            Check(static_cast<std::size_t>(pos - 1 + len) <= visible.size());
            Check(pos - 1 >= previousEnd || len == 0);
            Check(pattern.MatchText(0)
                == visible.substr(
                    static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(len)));
            for (int n = 1; n < 15; ++n) {
                if (pattern.MatchPos(n) < 0)
                    continue;
                Check(pattern.MatchLen(n) >= 0);
                Check(static_cast<std::size_t>(pattern.MatchPos(n) - 1 + pattern.MatchLen(n))
                    <= visible.size());
            }
            previousEnd = pos - 1 + len;
        }
    } catch (const quillmere::EPatternError& error) {
        Check(error.ErrorId != 1000 && error.ErrorId != 1001 && error.ErrorId != 1002
            && error.ErrorId != 1004 && error.ErrorId != 1015); // these mean a corrupt program
    }
    return 0;
}
