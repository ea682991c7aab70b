#pragma once
// A page control: tabs over a stack of sheets.
// - onChanging runs before the user moves to another page, while activePage() is still the page
//   being left; setting allowChange to false keeps that page.
// - onChange runs after the user moved to another page.
// - Setting the active page from code runs neither.
// - A sheet's onShow runs whenever the sheet becomes visible: when it becomes the active page of a
//   shown control, and when the window or the outer sheet that holds it is shown (nested sheets).
// - Sheets keep their place in pages() when their tab is hidden; setPageIndex moves a sheet.
#include <functional>
#include <QList>
#include <QWidget>

class QStackedWidget;
class QTabBar;

namespace vandra::ui {

class TabSheet : public QWidget {
    Q_OBJECT
public:
    explicit TabSheet(const QString& caption = {}, QWidget* parent = nullptr);
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);

    std::function<void()> onShow;

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class PageControl;
    QString m_caption;
    class PageControl* m_control = nullptr;
};

class PageControl : public QWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);

    // Appends a sheet; the control takes it over.
    TabSheet* addSheet(TabSheet* sheet);
    const QList<TabSheet*>& pages() const { return m_sheets; }
    int pageCount() const { return int(m_sheets.size()); }

    TabSheet* activePage() const;
    int activePageIndex() const;
    void setActivePage(TabSheet* sheet);
    void setActivePageIndex(int index);

    bool tabVisible(const TabSheet* sheet) const;
    void setTabVisible(TabSheet* sheet, bool visible);
    int pageIndex(const TabSheet* sheet) const;
    void setPageIndex(TabSheet* sheet, int index);

    // Tab captions follow their sheets.
    void updateCaption(TabSheet* sheet);

    // The tab bar, for tests that press a tab as the user does.
    QTabBar* tabBar() const { return m_tabs; }

    std::function<void(bool& allowChange)> onChanging;
    std::function<void()> onChange;

private:
    void userSelected(int index);
    int indexOf(const TabSheet* sheet) const;

    QTabBar* m_tabs;
    QStackedWidget* m_stack;
    QList<TabSheet*> m_sheets;
    bool m_fromCode = false;
};

} // namespace vandra::ui
