#pragma once
// Speed buttons in one group that may be all up: pressing an up button puts it down and the others
// up; clicking the down button releases it. onClick runs after each click with the button's index
// and whether it is now down.
#include <functional>
#include <QList>
#include <QObject>
#include <QRect>

class QToolButton;
class QWidget;

namespace kolvik {

class SortButtons : public QObject {
    Q_OBJECT
public:
    explicit SortButtons(QWidget* parent);

    QToolButton* add(const QString& objectName, const QString& caption, const QRect& geometry);
    QToolButton* button(int index) const { return m_buttons.at(index); }
    int downIndex() const;  // -1 when all are up
    // From code, without onClick.
    void setDown(int index);
    void releaseAll() { setDown(-1); }

    std::function<void(int index, bool down)> onClick;

private:
    void clicked(int index, bool down);

    QWidget* m_parent;
    QList<QToolButton*> m_buttons;
};

} // namespace kolvik
