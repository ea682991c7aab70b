#pragma once
// A status bar of numbered text panels; the last panel takes the remaining width.
#include <QList>
#include <QStatusBar>

class QLabel;

namespace vandra::ui {

class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);
    // One panel per width (pixels); replaces the panels there were.
    void setPanels(const QList<int>& widths);
    int panelCount() const { return int(m_panels.size()); }
    // Throw std::out_of_range for a panel the bar lacks.
    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);

private:
    QLabel* panel(int index) const;

    QList<QLabel*> m_panels;
};

} // namespace vandra::ui
