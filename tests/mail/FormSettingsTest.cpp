/*
 * Checks TFormSettings, which saves a form's window placement and chosen control values to an INI
 * file and restores them. Restore must come first: a Save before any Restore writes nothing, and
 * each Restore clears the Saved mark. The form's keys go in a section named after the form, with
 * each text control stored as control_property. The message lines go in a section of their own
 * with a Count and keys Item0, Item1 and so on. The tests write raw INI text, call Restore or
 * Save, and then read back the fake window's placement and show states, the three plain values, or
 * the file.
 */
#include "FormSettings.h"

#include "CaseName.h"
#include "ProfileReader.h"
#include "QStringPrinter.h"
#include "TempFiles.h"

#include <QFile>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quillmere {
namespace {

// A window that only remembers what it is told, on a 1024 x 768 screen at 96 pixels per inch.
class FakeWindow final : public TFormSettings::Window {
public:
    WindowPlacement Placement() const override { return placement; }
    void SetPlacement(const WindowPlacement& to) override
    {
        placement = to;
        ++placements;
    }
    // Records every state a restore sets, so a test can check both which state was set and that
    // only one was.
    void SetShowState(WindowShowState state) override { states.push_back(state); }
    ScreenFacts Screen() const override { return screen; }
    bool Resizable() const override { return false; }
    int FrameThickness() const override { return 3; }

    // The designed place, 198,223 to 687,557, is a 489 by 334 window; restores that move it keep
    // this size, so NormPos 50,60 becomes 50,60,539,394. The min and max positions start at -1,-1.
    WindowPlacement placement { 0, WindowShowState::Normal, { -1, -1 }, { -1, -1 },
        { 198, 223, 198 + 489, 223 + 334 } };
    ScreenFacts screen { 1024, 768, 96 };
    std::vector<WindowShowState> states;
    int placements = 0;
};

// The storage of the mail-content form over a fake window and three plain values, with its
// settings file in a temporary folder.
class FormSettingsTest : public testing::Test {
protected:
    // Returns "(no file)" when the settings file cannot be opened, so a test can tell an absent
    // file from an empty one.
    std::string Contents() const
    {
        QFile file(m_files.Path(QStringLiteral("quillmere.INI")));
        if (!file.open(QIODevice::ReadOnly))
            return "(no file)";
        return file.readAll().toStdString();
    }

    // Writes the given text as the whole settings file, to be read by the next Restore.
    void WriteFile(std::string_view text) { m_files.WriteNative("quillmere.INI", text); }

    std::string Item(int index) const
    {
        return ProfileReader(Contents())
            .ReadString("TfrmMailContent.txtMessage_Lines", "Item" + std::to_string(index), "-");
    }

    TempFiles m_files;
    FakeWindow m_window;
    QString m_subject;
    QStringList m_lines;
    QString m_attachments;
    // Declared after m_files, m_window and the three values, so they all exist when it is built,
    // since members start in declaration order. Each control entry gives a name, a property, a
    // getter and setter for one text, then a getter and setter for a list of lines; the pair a
    // control does not use is left empty. The keys are written in the order of the entries.
    TFormSettings m_settings { m_window, QStringLiteral("TfrmMailContent"),
        QFile::encodeName(m_files.Path(QStringLiteral("quillmere.INI"))).toStdString(),
        {
            { QStringLiteral("txtSubject"), QStringLiteral("Text"), [this] { return m_subject; },
                [this](const QString& text) { m_subject = text; }, {}, {} },
            { QStringLiteral("txtMessage"), QStringLiteral("Lines"), {}, {},
                [this] { return m_lines; }, [this](const QStringList& lines) { m_lines = lines; } },
            { QStringLiteral("txtAttachments"), QStringLiteral("Text"),
                [this] { return m_attachments; },
                [this](const QString& text) { m_attachments = text; }, {}, {} },
        } };
};

TEST_F(FormSettingsTest, SaveWritesEveryKeyInOrderIntoANewFile)
{
    m_settings.Restore();
    m_subject = QStringLiteral("  Hi\t");
    m_lines = { QStringLiteral("one"), QStringLiteral("'two'") };
    m_attachments = QStringLiteral("\"a.txt\"");
    m_settings.Save(false);
    // The subject is trimmed from "  Hi\t" to "Hi", and a value that begins and ends with a quote,
    // like 'two' or "a.txt", is written inside another pair of double quotes. Each position key
    // appears once with the screen size in its name and once without. ShowCmd=1 stands for the
    // normal state, and Save(false) writes Visible=0.
    EXPECT_EQ(Contents(),
        "[TfrmMailContent]\r\n"
        "FormVersion=0\r\n"
        "Flags=0\r\n"
        "ShowCmd=1\r\n"
        "PixelsPerInch=96\r\n"
        "MinMaxPos(1024x768)=-1,-1,-3,-3\r\n"
        "MinMaxPos=-1,-1,-3,-3\r\n"
        "NormPos(1024x768)=198,223,687,557\r\n"
        "NormPos=198,223,687,557\r\n"
        "Visible=0\r\n"
        "txtSubject_Text=Hi\r\n"
        "txtAttachments_Text=\"\"a.txt\"\"\r\n"
        "[TfrmMailContent.txtMessage_Lines]\r\n"
        "Count=2\r\n"
        "Item0=one\r\n"
        "Item1=\"'two'\"\r\n");
    EXPECT_TRUE(m_settings.Saved());
}

TEST_F(FormSettingsTest, NothingIsWrittenBeforeTheFirstRestore)
{
    m_subject = QStringLiteral("typed");
    // Save(true) before any Restore writes no file, and Saved stays false.
    m_settings.Save(true);
    EXPECT_EQ(Contents(), "(no file)");
    EXPECT_FALSE(m_settings.Saved());
}

TEST_F(FormSettingsTest, RestoreClearsTheSavedMarkAndDestructionSaveWritesVisible)
{
    m_settings.Restore();
    m_settings.Save(false);
    // The second Restore clears the mark that the first Save set.
    m_settings.Restore();
    EXPECT_FALSE(m_settings.Saved());
    m_settings.Save(true);
    // Save(true) writes Visible=1, where Save(false) wrote 0.
    EXPECT_EQ(ProfileReader(Contents()).Read("TfrmMailContent", "Visible"), "1");
}

TEST_F(FormSettingsTest, MessageLinesAreCutTo4096Characters)
{
    m_settings.Restore();
    // One line is over the limit and one exactly at it: the first is cut to 4096 characters and
    // the second is kept whole.
    m_lines = { QString(5000, u'a'), QString(4096, u'b') };
    m_settings.Save(false);
    const std::string text = Contents();
    EXPECT_NE(text.find("Item0=" + std::string(4096, 'a') + "\r\n"), std::string::npos);
    EXPECT_NE(text.find("Item1=" + std::string(4096, 'b') + "\r\n"), std::string::npos);
}

TEST_F(FormSettingsTest, MissingFileKeepsTheValuesAndThePlace)
{
    m_subject = QStringLiteral(" typed ");
    m_lines = { QStringLiteral("kept") };
    const WindowPlacement before = m_window.placement;
    // Without a file, Restore still trims the subject, keeps the lines and the normal position,
    // sets the maximized position to -3,-3 and counts as restored.
    m_settings.Restore();
    EXPECT_EQ(m_subject, QStringLiteral("typed"));
    EXPECT_EQ(m_lines, QStringList { QStringLiteral("kept") });
    EXPECT_EQ(m_window.placement.normalPosition, before.normalPosition);
    EXPECT_EQ(m_window.placement.maxPosition, (PlacementPoint { -3, -3 }));
    EXPECT_TRUE(m_settings.Restored());
}

struct LinesCase {
    const char* name;
    std::string section; // the lines section's keys
    QStringList lines; // the message after the restore; it was "before" until then
};

class StoredLines : public FormSettingsTest, public testing::WithParamInterface<LinesCase> { };

TEST_P(StoredLines, ReplaceTheMessageOnlyWhenTheCountIsPositive)
{
    // Only the lines section is written, so the form's own section is absent.
    WriteFile("[TfrmMailContent.txtMessage_Lines]\r\n" + GetParam().section);
    m_lines = { QStringLiteral("before") };
    m_settings.Restore();
    EXPECT_EQ(m_lines, GetParam().lines);
}

// Lines are replaced only for a positive count, and "Count= 0x2" shows the count is read through
// surrounding blanks and in hex. Bytes are read as Windows-1252, so 0xE9 gives é and 0x80 the euro
// sign. In CountBeyondTheSection the section holds two keys, Count and Item0, so the count of
// 2000000000 yields just two lines, "a" and an empty one.
const LinesCase kLinesCases[] = {
    { "ThreeLines", "Count=3\r\nItem0=a\r\nItem1=\r\nItem2=c\r\n",
        { QStringLiteral("a"), QString(), QStringLiteral("c") } },
    { "MissingItemIsAnEmptyLine", "Count=3\r\nItem0=a\r\nItem2=c\r\n",
        { QStringLiteral("a"), QString(), QStringLiteral("c") } },
    { "CountWithBlanksAndHex", "Count= 0x2 \r\nItem0=a\r\nItem1=b\r\n",
        { QStringLiteral("a"), QStringLiteral("b") } },
    { "Windows1252Text", "Count=1\r\nItem0=caf\xe9 \x80\r\n",
        { QStringLiteral(u"caf\u00e9 \u20ac") } },
    { "ZeroCount", "Count=0\r\nItem0=a\r\n", { QStringLiteral("before") } },
    { "NegativeCount", "Count=-2\r\nItem0=a\r\n", { QStringLiteral("before") } },
    { "CountNotANumber", "Count=two\r\nItem0=a\r\n", { QStringLiteral("before") } },
    { "NoCount", "Item0=a\r\n", { QStringLiteral("before") } },
    // A damaged count asks for more lines than the section holds keys: it is not taken at its word.
    { "CountBeyondTheSection", "Count=2000000000\r\nItem0=a\r\n",
        { QStringLiteral("a"), QString() } },
};

INSTANTIATE_TEST_SUITE_P(Table, StoredLines, testing::ValuesIn(kLinesCases), CaseName());

struct ShowCmdCase {
    const char* name;
    const char* showCmd;
    WindowShowState state;
};

class StoredShowCmd : public FormSettingsTest, public testing::WithParamInterface<ShowCmdCase> { };

TEST_P(StoredShowCmd, GivesTheWindowState)
{
    // Only ShowCmd is written, with no position keys.
    WriteFile(std::string("[TfrmMailContent]\r\nShowCmd=") + GetParam().showCmd + "\r\n");
    m_settings.Restore();
    EXPECT_EQ(m_window.states, std::vector<WindowShowState> { GetParam().state });
}

// 1, 5 and 9 give the normal state, 2, 6 and 7 minimized and 3 maximized; any other number, or
// text that is not a number, falls back to normal.
const ShowCmdCase kShowCmdCases[] = {
    { "Normal1", "1", WindowShowState::Normal },
    { "Normal5", "5", WindowShowState::Normal },
    { "Normal9", "9", WindowShowState::Normal },
    { "Minimized2", "2", WindowShowState::Minimized },
    { "Minimized6", "6", WindowShowState::Minimized },
    { "Minimized7", "7", WindowShowState::Minimized },
    { "Maximized3", "3", WindowShowState::Maximized },
    { "Other0", "0", WindowShowState::Normal },
    { "Other4", "4", WindowShowState::Normal },
    { "NotANumber", "max", WindowShowState::Normal },
};

INSTANTIATE_TEST_SUITE_P(Table, StoredShowCmd, testing::ValuesIn(kShowCmdCases), CaseName());

struct PositionCase {
    const char* name;
    std::string keys; // of the form's section
    PlacementRect normal; // after the restore; the window stood at 198, 223, 687, 557
    PlacementPoint minPosition;
    int flags;
};

class StoredPosition : public FormSettingsTest,
                       public testing::WithParamInterface<PositionCase> { };

TEST_P(StoredPosition, IsTakenAtTheSamePixelsPerInchWithTheWindowsOwnSize)
{
    WriteFile("[TfrmMailContent]\r\n" + GetParam().keys);
    m_settings.Restore();
    EXPECT_EQ(m_window.placement.normalPosition, GetParam().normal);
    EXPECT_EQ(m_window.placement.minPosition, GetParam().minPosition);
    EXPECT_EQ(m_window.placement.flags, GetParam().flags);
    EXPECT_EQ(m_window.placement.maxPosition, (PlacementPoint { -3, -3 }));
}

// The fake window's starting place, expected wherever a restore leaves the position alone.
constexpr PlacementRect kDesigned { 198, 223, 687, 557 };

// ForThisScreen takes the 1024x768 key's 10,20 over plain NormPos and adds the window's 489 by 334
// size, giving 499,354; a key for 800x600, or an empty one, falls back to plain NormPos. In "x,60"
// the bad left keeps 198 and the top becomes 60, so the bottom is 394. With PixelsPerInch 144
// against the screen's 96, position and flags stay unchanged. Flags=1 is taken with NormPos or
// MinMaxPos but not without either; MinMaxPos alone sets the minimized point, with its bad y read
// as 0.
const PositionCase kPositionCases[] = {
    { "ForThisScreen", "NormPos(1024x768)=10,20,30,40\r\nNormPos=50,60,70,80\r\n",
        { 10, 20, 499, 354 }, { -1, -1 }, 0 },
    { "WithoutScreenSize", "NormPos(800x600)=1,2,3,4\r\nNormPos=50,60,70,80\r\n",
        { 50, 60, 539, 394 }, { -1, -1 }, 0 },
    { "EmptyForThisScreen", "NormPos(1024x768)=\r\nNormPos=50,60,70,80\r\n", { 50, 60, 539, 394 },
        { -1, -1 }, 0 },
    { "BadNumbersKeepTheCurrentPlace", "NormPos=x,60\r\n", { 198, 60, 687, 394 }, { -1, -1 }, 0 },
    { "SamePixelsPerInch", "PixelsPerInch=96\r\nNormPos=50,60,70,80\r\nFlags=1\r\n",
        { 50, 60, 539, 394 }, { -1, -1 }, 1 },
    { "OtherPixelsPerInch", "PixelsPerInch=144\r\nNormPos=50,60,70,80\r\nFlags=1\r\n", kDesigned,
        { -1, -1 }, 0 },
    { "MinMaxPosAlone", "MinMaxPos=5,x\r\nFlags=1\r\n", kDesigned, { 5, 0 }, 1 },
    { "NoPosition", "Flags=1\r\nPixelsPerInch=96\r\n", kDesigned, { -1, -1 }, 0 },
    { "FormVersionBelowZero", "FormVersion=-1\r\nNormPos=50,60,70,80\r\n", kDesigned, { -1, -1 },
        0 },
};

INSTANTIATE_TEST_SUITE_P(Table, StoredPosition, testing::ValuesIn(kPositionCases), CaseName());

TEST_F(FormSettingsTest, FormVersionBelowZeroSkipsTheRestoreAndIsWrittenAsZero)
{
    // A negative FormVersion skips the whole restore: the subject keeps its blanks and no show
    // state is set, yet Restored is true. The next Save writes FormVersion=0 and the trimmed
    // subject.
    WriteFile("[TfrmMailContent]\r\nFormVersion=-1\r\nShowCmd=3\r\ntxtSubject_Text=stored\r\n");
    m_subject = QStringLiteral(" typed ");
    m_settings.Restore();
    EXPECT_EQ(m_subject, QStringLiteral(" typed "));
    EXPECT_TRUE(m_window.states.empty());
    EXPECT_TRUE(m_settings.Restored());
    m_settings.Save(false);
    const ProfileReader reader(Contents());
    EXPECT_EQ(reader.Read("TfrmMailContent", "FormVersion"), "0");
    EXPECT_EQ(reader.Read("TfrmMailContent", "txtSubject_Text"), "typed");
}

} // namespace
} // namespace quillmere
