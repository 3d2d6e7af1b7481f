#include "ProfileFile.h"

#include "AtomicFile.h"
#include "ProfileEditor.h"
#include "TempFiles.h"

#include <QDir>
#include <QFile>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace quillmere {
namespace {

// Settings files on disk, in a temporary folder.
class ProfileFileTest : public testing::Test {
protected:
    std::string Path(const char* name) const
    {
        return QFile::encodeName(m_files.Path(QString::fromLatin1(name))).toStdString();
    }

    static std::string Contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // Every name in the folder, to see that no temporary file was left behind.
    QStringList Names() const
    {
        return QDir(m_files.Folder())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    static ProfileEditor SubjectChange()
    {
        ProfileEditor editor;
        editor.WriteString("TfrmMailContent", "txtSubject_Text", "new");
        return editor;
    }

    TempFiles m_files;
};

const std::string kOld = "; kept\r\n[Other]\r\nX=1\r\n[TfrmMailContent]\r\ntxtSubject_Text=old\r\n";
const std::string kNew = "; kept\r\n[Other]\r\nX=1\r\n[TfrmMailContent]\r\ntxtSubject_Text=new\r\n";

TEST_F(ProfileFileTest, MissingFileReadsEmptyAndIsCreatedWithItsFolderOnWrite)
{
    const ProfileFile file(Path("config/sub/quillmere.INI"));
    EXPECT_EQ(file.Read().Read("TfrmMailContent", "txtSubject_Text"), std::nullopt);
    file.Write(SubjectChange());
    EXPECT_EQ(Contents(file.Path()), "[TfrmMailContent]\r\ntxtSubject_Text=new\r\n");
    EXPECT_EQ(file.Read().Read("TfrmMailContent", "txtSubject_Text"), "new");
}

TEST_F(ProfileFileTest, WriteUpdatesTheFileInPlaceAndLeavesNoTemporaryFile)
{
    m_files.WriteNative("quillmere.INI", kOld);
    ProfileFile(Path("quillmere.INI")).Write(SubjectChange());
    EXPECT_EQ(Contents(Path("quillmere.INI")), kNew);
    EXPECT_EQ(Names(), QStringList { QStringLiteral("quillmere.INI") });
}

// The old file stays whole until the new one is complete: here the save stops before the rename,
// as a crash or a full disk would stop it.
TEST_F(ProfileFileTest, SaveInterruptedBeforeTheRenameLeavesTheOldFileWhole)
{
    m_files.WriteNative("quillmere.INI", kOld);
    {
        AtomicFile file(Path("quillmere.INI"));
        file.Write(kNew.substr(0, 10));
        EXPECT_EQ(Names().size(), 2) << "the new text goes to a file of its own";
        EXPECT_EQ(Contents(Path("quillmere.INI")), kOld);
    }
    EXPECT_EQ(Contents(Path("quillmere.INI")), kOld);
    EXPECT_EQ(Names(), QStringList { QStringLiteral("quillmere.INI") });
}

TEST_F(ProfileFileTest, ReplacedFileKeepsItsPermissions)
{
    m_files.WriteNative("quillmere.INI", kOld);
    namespace fs = std::filesystem;
    fs::permissions(Path("quillmere.INI"),
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ProfileFile(Path("quillmere.INI")).Write(SubjectChange());
    EXPECT_EQ(fs::status(Path("quillmere.INI")).permissions(),
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(ProfileFileTest, WriteThroughALinkReplacesTheFileBehindIt)
{
    m_files.WriteNative("real.INI", kOld);
    std::filesystem::create_symlink(Path("real.INI"), Path("quillmere.INI"));
    ProfileFile(Path("quillmere.INI")).Write(SubjectChange());
    EXPECT_TRUE(std::filesystem::is_symlink(Path("quillmere.INI")));
    EXPECT_EQ(Contents(Path("real.INI")), kNew);
}

// Places the file cannot be written to, even by root: a folder of that name, and a folder that is
// a file.
TEST_F(ProfileFileTest, UnwritableFileFailsWithUnableToWriteAndChangesNothing)
{
    std::filesystem::create_directory(Path("folder.INI"));
    m_files.WriteNative("file", "not a folder");
    for (const std::string& path : { Path("folder.INI"), Path("file") + "/quillmere.INI" }) {
        const ProfileFile file(path);
        EXPECT_EQ(file.Read().Read("TfrmMailContent", "txtSubject_Text"), std::nullopt);
        try {
            file.Write(SubjectChange());
            ADD_FAILURE() << "no error for " << path;
        } catch (const ProfileWriteError& error) {
            EXPECT_EQ(std::string(error.what()), "Unable to write to " + path);
        }
    }
    EXPECT_TRUE(std::filesystem::is_empty(Path("folder.INI")));
    EXPECT_EQ(Contents(Path("file")), "not a folder");
}

// A file far larger than any this program writes is not read and not replaced.
TEST_F(ProfileFileTest, HugeFileIsNeitherReadNorReplaced)
{
    const std::string head = "[TfrmMailContent]\r\ntxtSubject_Text=old\r\n";
    m_files.WriteNative("quillmere.INI", head);
    std::filesystem::resize_file(Path("quillmere.INI"), ProfileFile::kMaxSize + 1);
    const ProfileFile file(Path("quillmere.INI"));
    EXPECT_EQ(file.Read().Read("TfrmMailContent", "txtSubject_Text"), std::nullopt);
    EXPECT_THROW(file.Write(SubjectChange()), ProfileWriteError);
    EXPECT_EQ(std::filesystem::file_size(Path("quillmere.INI")), ProfileFile::kMaxSize + 1);
    EXPECT_EQ(Contents(Path("quillmere.INI")).substr(0, head.size()), head);
}

// Binary junk and lone CR line ends: the lines that read as keys count, everything else is kept.
TEST_F(ProfileFileTest, DamagedFileIsReadAroundAndKeptAsItWas)
{
    const std::string junk = std::string("\0\xff\xfe[\r\r=\x01", 9) + std::string(5000, '\0');
    m_files.WriteNative(
        "quillmere.INI", junk + "\r[TfrmMailContent]\rtxtSubject_Text=old\r" + junk);
    const ProfileFile file(Path("quillmere.INI"));
    EXPECT_EQ(file.Read().Read("TfrmMailContent", "txtSubject_Text"), "old");
    file.Write(SubjectChange());
    EXPECT_EQ(Contents(file.Path()), junk + "\r[TfrmMailContent]\rtxtSubject_Text=new\r" + junk);
}

} // namespace
} // namespace quillmere
