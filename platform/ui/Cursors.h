#pragma once
// The busy cursors, for as long as an object lives: the wait cursor (hourglass) and the SQL-wait
// cursor shown while a long database action runs. The cursor before is put back when the object
// goes, also when an error escapes. Cursors nest.
namespace vandra::ui {

enum class BusyShape { Wait, SqlWait };

class BusyCursor {
public:
    explicit BusyCursor(BusyShape shape);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

class WaitCursor : public BusyCursor {
public:
    WaitCursor() : BusyCursor(BusyShape::Wait) {}
};

class SqlWaitCursor : public BusyCursor {
public:
    SqlWaitCursor() : BusyCursor(BusyShape::SqlWait) {}
};

} // namespace vandra::ui
