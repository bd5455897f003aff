// Every message box of the program goes through this seam: the windows receive a Prompts in
// their constructor, tests pass a scripted one.
#pragma once

#include <QString>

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

} // namespace cw
