// The splash window: shown at start-up without waiting, and again as the modal About box.
// It shows the title and version, closes itself on the 51st tick of its 100 ms timer, on a
// typed character or on a click on its frame or picture, and when it closes at start-up it
// brings up the main window.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>

class QFrame;
class QLabel;
class QTimer;

namespace cw {

class Prompts;

// The maker's web address: shown by Label1, opened by a click on it.
inline constexpr const char* kSplashWebText = "www.carrywise.example";
inline constexpr const char* kSplashWebAddress = "https://www.carrywise.example";

class frmSplash : public QDialog {
    Q_OBJECT
public:
    // `prompts` shows the message of a web address that nothing opens. `mainWindowLoaded` tells
    // whether the main window has loaded; `showMainWindow` loads (on first use) and shows it. The
    // splash asks the first when it closes and calls the second when the answer is no.
    frmSplash(Prompts& prompts, std::function<bool()> mainWindowLoaded,
              std::function<void()> showMainWindow, QWidget* parent = nullptr);

    // Start-up: loads the window and shows it without waiting.
    void ShowModeless();
    // About box: loads the window and waits until it has closed.
    void ShowModal();

    // Ticks of Timer1 since the window was last loaded; never above 50.
    int16_t SplashTicks = 0;

    // Controls; every position is in twips inside the client area, or inside Frame1.
    QFrame* Frame1;
    QLabel* lblProductName;
    QLabel* lblVersion;
    QWidget* Picture1;
    QLabel* Label1;
    QLabel* lblWarning;
    QTimer* Timer1;

    // Handlers.
    void Form_Load();
    void Form_KeyPress(int16_t KeyAscii);
    void Frame1_Click();
    void Picture1_Click();
    void Label1_Click();
    void Timer1_Timer();
    void Form_Unload(int16_t& Cancel);

    // Whether the window is loaded (between Form_Load and its unload).
    bool IsLoaded() const { return loaded_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    // Stops the timer, closes the window (ending a modal wait) and runs Form_Unload.
    void Unload();
    void CentreOnScreen();

    Prompts& prompts_;
    std::function<bool()> mainWindowLoaded_;
    std::function<void()> showMainWindow_;
    bool loaded_ = false;
};

} // namespace cw
