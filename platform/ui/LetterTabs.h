#pragma once
// The letter tabs of the pick lists: 26 tabs "A" to "Z" of a fixed width, wrapping into as many rows
// as the width needs. Pressing a tab makes it current and runs onLetter with its index (0 for "A");
// the list decides which row the letter stands for.
#include <functional>
#include <QList>
#include <QWidget>

class QButtonGroup;
class QToolButton;

namespace vandra::ui {

class LetterTabs : public QWidget {
    Q_OBJECT
public:
    static constexpr int TabCount = 26;

    explicit LetterTabs(QWidget* parent = nullptr);

    int tabWidth() const { return m_tabWidth; }
    void setTabWidth(int width);
    int tabIndex() const;
    // From code: no onLetter.
    void setTabIndex(int index);
    // For tests: presses a tab as the user does.
    void press(int index);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    std::function<void(int index)> onLetter;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTabs();
    int perRow(int width) const;

    QButtonGroup* m_group;
    QList<QToolButton*> m_tabs;
    int m_tabWidth = 26;
    int m_tabHeight = 20;
};

} // namespace vandra::ui
