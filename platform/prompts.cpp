#include "platform/prompts.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>

#include "common/codepage.h"
#include "common/numtext.h"

namespace cw {

namespace {

// A message box that, while `SetAnswerRequired` is on, can only be ended by one of its
// buttons: Escape and the window's close button do nothing. A question with Yes and No alone
// has no answer that stands for "leave it", and taking No for one would let a stray key throw
// data away.
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    void SetAnswerRequired(bool required) { answerRequired_ = required; }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (answerRequired_ && e->matches(QKeySequence::Cancel)) {
            e->accept();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override {
        if (answerRequired_) {
            e->ignore();
            return;
        }
        QMessageBox::closeEvent(e);
    }

private:
    bool answerRequired_ = false;
};

} // namespace

PromptAnswer MessageBoxPrompts::Show(const QString& text, PromptButtons buttons) {
    QMessageBox::StandardButtons set = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
    switch (buttons) {
    case PromptButtons::Ok:
        break;
    case PromptButtons::YesNo:
        set = QMessageBox::Yes | QMessageBox::No;
        defaultButton = QMessageBox::Yes;
        break;
    case PromptButtons::YesNoCancel:
        set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        defaultButton = QMessageBox::Yes;
        break;
    }
    MessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kAppTitle), text, set, parent_);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    box.SetAnswerRequired(buttons == PromptButtons::YesNo);
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    case QMessageBox::Cancel:
        return PromptAnswer::Cancel;
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    default:
        // Ended without a button (from outside the box): OK for a notice, Cancel where the
        // question offers it.
        if (buttons == PromptButtons::Ok) {
            return PromptAnswer::Ok;
        }
        return buttons == PromptButtons::YesNoCancel ? PromptAnswer::Cancel : PromptAnswer::No;
    }
}

bool MayWriteInCodePage(Prompts& prompts, const QString& file, std::string_view utf8) {
    const std::vector<char32_t> missing = CharsNotInAnsi(utf8);
    if (missing.empty()) {
        return true;
    }
    constexpr std::size_t kNamed = 10;
    QStringList names;
    for (std::size_t i = 0; i < missing.size() && i < kNamed; ++i) {
        const char32_t cp = missing[i];
        names << (QChar::isPrint(cp) && !QChar::isSpace(cp)
                      ? QString::fromUcs4(&cp, 1)
                      : QStringLiteral("U+%1")
                            .arg(static_cast<uint>(cp), 4, 16, QLatin1Char('0'))
                            .toUpper());
    }
    if (missing.size() > kNamed) {
        names << QStringLiteral("...");
    }
    const QString question = QStringLiteral("The ") + file +
                             QStringLiteral(" cannot hold these characters: ") + names.join(' ') +
                             QStringLiteral("\nSave them as \"?\"?");
    return prompts.Show(question, PromptButtons::YesNo) == PromptAnswer::Yes;
}

} // namespace cw
