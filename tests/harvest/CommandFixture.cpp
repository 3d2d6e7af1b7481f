/*
 * Helpers for the harvesting command tests. They fill the fixture's list from test rows, read rows
 * and status texts back in UTF-8, write input files into the temporary folder, and check the two
 * desktop calls that open every harvesting command.
 */
#include "CommandFixture.h"

namespace quillmere {

void CommandFixture::AddRows(const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        // Each row is built in steps on the index AppendRow returns: first an empty row, then its
        // name, address column and selected flag.
        const int index = m_list.AppendRow();
        m_list.SetRowName(index, QString::fromStdString(row.name));
        m_list.AddColumnText(index, QString::fromStdString(row.address));
        m_list.SetSelectedFlag(index, row.selected);
    }
}

std::vector<Row> CommandFixture::Rows() const
{
    std::vector<Row> rows;
    for (int index = 0; index < m_list.RowCount(); ++index)
        rows.push_back({ m_list.RowName(index).toStdString(),
            m_list.RowAddress(index).toStdString(), m_list.SelectedFlag(index) });
    return rows;
}

namespace {
std::vector<std::string> Utf8(const QStringList& texts)
{
    std::vector<std::string> result;
    for (const QString& text : texts)
        result.push_back(text.toStdString());
    return result;
}
} // namespace

std::vector<std::string> CommandFixture::ProgressTexts() const
{
    return Utf8(m_status.ProgressTexts());
}

std::vector<std::string> CommandFixture::FinalTexts() const
{
    return Utf8(m_status.FinalTexts());
}

QStringList CommandFixture::WriteFiles(const std::vector<std::string>& contents)
{
    QStringList paths;
    for (const std::string& text : contents)
        paths << m_files.Write(QStringLiteral("file%1.txt").arg(paths.size() + 1), text);
    return paths;
}

void CommandFixture::ExpectOpeningCalls(bool clearFileName, qsizetype fileCount)
{
    const std::vector<DesktopCall>& calls = m_desktop.Calls();
    // If the count differs, ASSERT returns from this helper before calls[1] could be read out of
    // range.
    ASSERT_EQ(calls.size(), 2u) << "expected the open dialog and one box";
    EXPECT_EQ(calls[0].kind, DesktopCall::Kind::OpenFiles);
    EXPECT_EQ(calls[0].openRequest.filter, QStringLiteral("All Files|*.*"));
    EXPECT_EQ(calls[0].openRequest.clearFileName, clearFileName);
    EXPECT_EQ(Describe(calls[1]),
        QStringLiteral("Message \"Information\" \"Total Files Selected...%1\" OK").arg(fileCount));
}

} // namespace quillmere
