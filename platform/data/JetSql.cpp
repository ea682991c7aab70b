/*
 * Rewrites SQL text in up to two passes. The first drops the star from "delete * from" for either
 * database kind. The second, for the server kind only, walks the text once from left to right and
 * builds a new string, in which bracketed names and double-quoted values are changed and
 * everything else is copied.
 */
#include "platform/data/JetSql.h"

#include <QRegularExpression>

namespace vandra::data {
namespace {

bool isSimpleName(const QString& name)
{
    static const QRegularExpression simple(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return simple.match(name).hasMatch();
}

// Whether the text before position `end` (ignoring blanks) ends with a comparison operator or LIKE.
bool followsComparison(const QString& out)
{
    int i = int(out.size()) - 1;
    while (i >= 0 && out.at(i).isSpace())
        --i;
    if (i < 0)
        return false;
    const QChar last = out.at(i);
    if (last == '=' || last == '<' || last == '>')
        return true;
    int start = i;
    while (start >= 0 && (out.at(start).isLetterOrNumber() || out.at(start) == '_'))
        --start;
    // The whole last word is compared, underscores included, so "NAME like " matches but "is_like
    // " does not.
    return out.mid(start + 1, i - start).compare(QLatin1String("like"), Qt::CaseInsensitive) == 0;
}

QString translateForPostgres(const QString& sql)
{
    QString out;
    out.reserve(sql.size());
    int i = 0;
    const int n = int(sql.size());
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == '\'') {  // a text literal, copied as it stands
            int j = i + 1;
            while (j < n) {
                if (sql.at(j) == '\'') {
                    // A doubled quote belongs to the literal: in 'O''Brien' the scan steps over
                    // both and stops at the last one.
                    if (j + 1 < n && sql.at(j + 1) == '\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // For an unclosed literal j equals n; mid() stops at the end of the text, so the rest
            // is copied and the loop ends.
            out += sql.mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == '[') {
            const int close = sql.indexOf(']', i + 1);
            if (close < 0) {
                out += sql.mid(i);
                break;
            }
            const QString name = sql.mid(i + 1, close - i - 1);
            // An unquoted name is folded to lower case by PostgreSQL, while one such as [Well No]
            // becomes "Well No" and keeps its case.
            out += isSimpleName(name) ? name : '"' + QString(name).replace('"', QStringLiteral("\"\"")) + '"';
            i = close + 1;
        } else if (c == '"') {
            int j = i + 1;
            while (j < n && !(sql.at(j) == '"' && !(j + 1 < n && sql.at(j + 1) == '"')))
                j += sql.at(j) == '"' ? 2 : 1;
            const QString body = sql.mid(i + 1, j - i - 1);
            // The decision rests on the output so far, so = "O'Neil" becomes = 'O''Neil'.
            if (followsComparison(out)) {
                QString text = body;
                text.replace(QStringLiteral("\"\""), QStringLiteral("\""));
                text.replace('\'', QStringLiteral("''"));
                out += '\'' + text + '\'';
            } else {
                out += sql.mid(i, j + 1 - i);
            }
            i = j + 1;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

} // namespace

QString translateJetSql(const QString& sql, DatabaseKind kind)
{
    static const QRegularExpression deleteStar(QStringLiteral("\\bdelete\\s+\\*\\s+from\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    QString result = sql;
    if (result.contains('*'))
        result.replace(deleteStar, QStringLiteral("delete from"));
    if (kind == DatabaseKind::Server && (result.contains('[') || result.contains('"')))
        result = translateForPostgres(result);
    return result;
}

} // namespace vandra::data
