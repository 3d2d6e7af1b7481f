#pragma once

#include <QString>

namespace quillmere {

// The boxes' and status line's texts of the editing and export commands, each spelt in one place
// because users and scripts that watch them rely on every character (the misspellings included).

// "Do You Really want to Delete the 3 Selected Email(s) ?"
QString DeleteQuestionText(qint64 selected);
// "Deleting...Item 41..." (the second number is not used)
QString DeletingItemText(qint64 row, qint64);
// "Done - Found - 7": the rows left after a delete (the harvesting commands end with it too)
QString RowsLeftText(qint64 rows);
// "Saving...Item 0..."
QString SavingItemText(qint64 row, qint64);
// "Writing... Item 0..."
QString WritingItemText(qint64 row, qint64);
// "File Sucessfully Saved to /home/ann/friends.csv"
QString SavedToText(const QString& fullPath);

inline constexpr char16_t kClearQuestion[] = u"Do You Really want to Clear the Emails ?";
inline constexpr char16_t kNoItems[] = u"No Items.";
inline constexpr char16_t kNoAddressesToSave[] = u"No Addresses to save.";
inline constexpr char16_t kDoneWriting[] = u"Done Writing...";
inline constexpr char16_t kCustomTitle[] = u"Custom Email Count";
inline constexpr char16_t kCustomPrompt[] = u"Please Enter the Number of Emails :";
inline constexpr char16_t kNotANumber[] = u"Please try with a Numberic Value...";

} // namespace quillmere
