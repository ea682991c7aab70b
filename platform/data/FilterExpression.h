#pragma once
// A dataset filter: comparisons of field names with literals or other fields, joined by AND, OR, NOT and
// parentheses ("DEPNO = 5", "TABLENAME = 'dpgeol' and not (RANK > 2 or RANK is null)").
// Field names may be written [in brackets]. Text compares ignoring case, as the database does.
#include <functional>
#include <memory>
#include <QString>
#include "platform/data/RowValues.h"

namespace vandra::data {

class FilterExpression {
public:
    // resolveField maps a field name to its index, or -1 when the dataset has no such field.
    // Throws DataError for a malformed expression or an unknown field.
    FilterExpression(const QString& text, const std::function<int(const QString&)>& resolveField);
    ~FilterExpression();
    FilterExpression(const FilterExpression&) = delete;
    FilterExpression& operator=(const FilterExpression&) = delete;

    bool matches(const RowValues& row) const;

    struct Node;

private:
    std::unique_ptr<Node> m_root;
};

} // namespace vandra::data
