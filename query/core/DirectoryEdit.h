#pragma once
// A single-line edit for a folder name with a small "..." button inside its right end. The button
// opens the folder chooser (which also creates a new folder after asking) and puts the chosen folder
// into the text, unless the form handles the button itself through OnButtonClick.
#include <functional>
#include <QLineEdit>

class QToolButton;

namespace tessik {

class TDirectoryEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDirectoryEdit(QWidget* parent = nullptr);

    // When true, the hint (tooltip) follows the text.
    bool SetHint = false;
    // When set, replaces the folder chooser.
    std::function<void(TDirectoryEdit*)> OnButtonClick;

    QToolButton* button() const { return m_button; }
    void ButtonClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void placeButton();
    QToolButton* m_button;  // owned by this control
};

} // namespace tessik
