// Every message box of the program goes through this seam: the windows receive a Prompts in
// their constructor, tests pass a scripted one.
#pragma once

#include <QString>

#include <string_view>

class QWidget;

namespace cw {

enum class PromptButtons { Ok, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Yes, No, Cancel };

class Prompts {
public:
    virtual ~Prompts() = default;
    // Shows `text` with the application's title, no icon and the given buttons; returns the
    // button chosen.
    virtual PromptAnswer Show(const QString& text, PromptButtons buttons) = 0;
};

// The real message boxes (QMessageBox with the application's title and no icon). Escape and the
// close button answer OK on a notice and Cancel on a Yes/No/Cancel question; a question with
// Yes and No alone waits for one of the two.
class MessageBoxPrompts : public Prompts {
public:
    explicit MessageBoxPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    PromptAnswer Show(const QString& text, PromptButtons buttons) override;

private:
    QWidget* parent_;
};

// Before a file is written in the 8-bit code page of the program's files: when `utf8` holds
// characters that code page lacks, names them (at most ten; one that does not show, by its
// code) and asks whether to save them as "?". `file` names the file in the question ("text
// file", "clubs file"). True when there are none, or on Yes.
bool MayWriteInCodePage(Prompts& prompts, const QString& file, std::string_view utf8);

} // namespace cw
