/*
 * Checks ProfileEditor, which collects WriteString and EraseSection calls and then applies them
 * with ApplyTo to the text of a settings file. Each table case starts from a text, makes its
 * changes and expects the whole resulting text. Together they show that untouched lines, comments,
 * junk bytes and each line's own ending stay as they were. A final test reads the result back
 * through ProfileReader.
 */
#include "ProfileEditor.h"

#include "CaseName.h"
#include "ProfileReader.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace quillmere {
namespace {

using namespace std::string_literals;

struct EditCase {
    const char* name;
    std::string before;
    std::function<void(ProfileEditor&)> changes;
    std::string after;
};

class ProfileEdit : public testing::TestWithParam<EditCase> { };

TEST_P(ProfileEdit, ChangesOnlyWhatWasWritten)
{
    ProfileEditor editor;
    // Changes are recorded before any text is seen. ApplyTo returns the edited copy of `before`.
    GetParam().changes(editor);
    EXPECT_EQ(editor.ApplyTo(GetParam().before), GetParam().after);
}

void WriteK(ProfileEditor& editor)
{
    editor.WriteString("S", "K", "new");
}

// Sections and keys match without regard to letter case, and only the first of a name counts. A
// new key goes after its section's last non-blank line, and a missing section is added at the end
// with CRLF line ends.
const EditCase kEditCases[] = {
    { "NewFile", "", WriteK, "[S]\r\nK=new\r\n" },
    { "NoChanges", "[S]\nodd \x01 line\r\n", [](ProfileEditor&) {}, "[S]\nodd \x01 line\r\n" },
    { "InPlaceKeepsNeighbours",
        "; top\r\n[A]\r\nK=1\r\n[S]\r\nJ=0\r\nK=old\r\nL=2\r\n[B]\r\nK=3\r\n", WriteK,
        "; top\r\n[A]\r\nK=1\r\n[S]\r\nJ=0\r\nK=new\r\nL=2\r\n[B]\r\nK=3\r\n" },
    { "InPlaceKeepsWhatStandsBeforeTheValue", "[S]\r\n  k = old\n", WriteK, "[S]\r\n  k =new\n" },
    { "InPlaceIgnoresLetterCase", "[s]\r\nk=old\r\n", WriteK, "[s]\r\nk=new\r\n" },
    { "OnlyTheFirstKeyOfTheName", "[S]\r\nK=1\r\nK=2\r\n", WriteK, "[S]\r\nK=new\r\nK=2\r\n" },
    { "OnlyTheFirstSectionOfTheName", "[S]\r\nA=1\r\n[S]\r\nK=2\r\n", WriteK,
        "[S]\r\nA=1\r\nK=new\r\n[S]\r\nK=2\r\n" },
    { "AppendAfterTheLastNonBlankLine", "[S]\r\nA=1\r\n\r\n  \r\n[T]\r\nB=2\r\n", WriteK,
        "[S]\r\nA=1\r\nK=new\r\n\r\n  \r\n[T]\r\nB=2\r\n" },
    { "AppendToALastLineWithoutEnding", "[S]\r\nA=1", WriteK, "[S]\r\nA=1\r\nK=new\r\n" },
    { "AppendKeepsCommentsAndUnreadableLines", "[S]\r\n; note\r\n\x01\xfe\r\nno key\r\n", WriteK,
        "[S]\r\n; note\r\n\x01\xfe\r\nno key\r\nK=new\r\n" },
    { "NewSectionAtTheEnd", "[A]\r\nX=1", WriteK, "[A]\r\nX=1\r\n[S]\r\nK=new\r\n" },
    { "KeysInTheOrderOfTheirFirstWrite", "",
        [](ProfileEditor& e) {
            e.WriteString("S", "B", "1");
            e.WriteString("T", "C", "2");
            e.WriteString("S", "A", "3");
            // "b" matches "B" regardless of case, so this write replaces the first value in B's
            // place, giving B=4 before A=3.
            e.WriteString("S", "b", "4");
        },
        "[S]\r\nB=4\r\nA=3\r\n[T]\r\nC=2\r\n" },
    { "EraseEverySectionOfTheName",
        "[L]\r\nCount=1\r\nItem0=a\r\n\r\n[A]\r\nX=1\r\n[l]\r\nItem1=b\r\n[B]\r\n",
        [](ProfileEditor& e) { e.EraseSection("L"); }, "[A]\r\nX=1\r\n[B]\r\n" },
    { "EraseMissingSection", "[A]\r\nX=1\r\n", [](ProfileEditor& e) { e.EraseSection("L"); },
        "[A]\r\nX=1\r\n" },
    { "WriteAfterEraseStartsTheSectionAtTheEnd", "[L]\r\nCount=3\r\nItem2=c\r\n[A]\r\nX=1\r\n",
        [](ProfileEditor& e) {
            // After an erase, a write starts a fresh section at the end, not where the old one
            // stood.
            e.EraseSection("L");
            e.WriteString("L", "Count", "1");
            e.WriteString("L", "Item0", "a");
        },
        "[A]\r\nX=1\r\n[L]\r\nCount=1\r\nItem0=a\r\n" },
    { "EraseAfterWriteDropsTheWrites", "",
        [](ProfileEditor& e) {
            e.WriteString("L", "Count", "1");
            // A write followed by an erase of its section leaves no trace, so the empty text stays
            // empty.
            e.EraseSection("L");
        },
        "" },
    { "LineEndsOfOtherLinesKept", "[A]\rX=1\r[S]\nK=old\n[B]\r\nY=2", WriteK,
        "[A]\rX=1\r[S]\nK=new\n[B]\r\nY=2" },
    // A value must not break its line: that would add keys or sections of its own.
    { "LineBreaksInAValueBecomeBlanks", "[S]\r\nK=old\r\n[T]\r\nX=1\r\n",
        [](ProfileEditor& e) { e.WriteString("S", "K", "a\r\n[T]\nX=2\0b"s); },
        "[S]\r\nK=a  [T] X=2 b\r\n[T]\r\nX=1\r\n" },
};

INSTANTIATE_TEST_SUITE_P(Table, ProfileEdit, testing::ValuesIn(kEditCases), CaseName());

// What is written reads back as written.
TEST(ProfileEditor, WrittenValuesReadBack)
{
    ProfileEditor editor;
    editor.WriteString("TfrmMailContent", "FormVersion", "0");
    editor.WriteString("TfrmMailContent.txtMessage_Lines", "Count", "2");
    // Bytes above 127 pass through unchanged.
    editor.WriteString("TfrmMailContent.txtMessage_Lines", "Item0", "\xe9t\xe9");
    editor.WriteString("TfrmMailContent.txtMessage_Lines", "Item1", "");
    // The given text has FormVersion=-1, which is replaced by 0. The lines section does not exist
    // yet, so it is appended.
    const ProfileReader reader(editor.ApplyTo("[TfrmMailContent]\r\nFormVersion=-1\r\n"));
    EXPECT_EQ(reader.Read("TfrmMailContent", "FormVersion"), "0");
    EXPECT_EQ(reader.Read("TfrmMailContent.txtMessage_Lines", "Count"), "2");
    EXPECT_EQ(reader.Read("TfrmMailContent.txtMessage_Lines", "Item0"), "\xe9t\xe9");
    // A key written with an empty value reads back as an empty string, not as missing.
    EXPECT_EQ(reader.Read("TfrmMailContent.txtMessage_Lines", "Item1"), "");
}

} // namespace
} // namespace quillmere
