/*
 * Compiles a filter text into a tree once and then tests rows against it. tokenize splits the
 * text, Parser builds the nodes by recursive descent with one method per precedence level, and
 * evaluate walks the tree for a row. Field names become indices while parsing, so matching does no
 * name lookup, and a row must be laid out in the order the resolver used. Bad text, empty text
 * included, throws DataError from the constructor.
 */
#include "platform/data/FilterExpression.h"

#include <QList>
#include "platform/data/Errors.h"

namespace vandra::data {

// And and Or use both children, Not only the left one. Compare uses a, b and op; the two NULL
// tests use only a.
struct FilterExpression::Node {
    enum class Kind { And, Or, Not, Compare, IsNull, IsNotNull };
    enum class Op { Eq, Ne, Lt, Gt, Le, Ge };
    struct Operand {
        int field = -1;  // a field index, or -1 for the literal
        QVariant literal;
    };

    Kind kind = Kind::Compare;
    Op op = Op::Eq;
    std::unique_ptr<Node> left, right;
    Operand a, b;
};

namespace {

using Node = FilterExpression::Node;

struct Token {
    enum class Type { Name, Number, Text, Symbol, End } type = Type::End;
    QString text;
};

QList<Token> tokenize(const QString& source)
{
    QList<Token> tokens;
    int i = 0;
    const int n = int(source.size());
    auto fail = [&](const QString& why) {
        return DataError(QStringLiteral("Filter \"%1\": %2").arg(source, why));
    };
    while (i < n) {
        const QChar c = source.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == '\'') {
            QString text;
            ++i;
            for (;;) {
                if (i >= n)
                    throw fail(QStringLiteral("unterminated text"));
                if (source.at(i) == '\'') {
                    // A doubled quote stands for one quote inside the text: 'O''Brien' gives
                    // O'Brien, while '' alone gives an empty text.
                    if (i + 1 < n && source.at(i + 1) == '\'') {
                        text += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += source.at(i++);
            }
            tokens.append({Token::Type::Text, text});
        } else if (c == '[') {
            // Brackets allow names with spaces or signs, such as [Unit Price]; the first ] ends
            // the name.
            const int close = source.indexOf(']', i);
            if (close < 0)
                throw fail(QStringLiteral("unterminated field name"));
            tokens.append({Token::Type::Name, source.mid(i + 1, close - i - 1)});
            i = close + 1;
        } else if (c.isDigit() || (c == '.' && i + 1 < n && source.at(i + 1).isDigit())) {
            int j = i;
            // Takes digits and dots without checking the form: 1.2.3 becomes one token, which
            // parseOperand then refuses as a bad number.
            while (j < n && (source.at(j).isDigit() || source.at(j) == '.'))
                ++j;
            tokens.append({Token::Type::Number, source.mid(i, j - i)});
            i = j;
        } else if (c.isLetter() || c == '_') {
            int j = i;
            while (j < n && (source.at(j).isLetterOrNumber() || source.at(j) == '_'))
                ++j;
            tokens.append({Token::Type::Name, source.mid(i, j - i)});
            i = j;
        } else {
            // The two-character symbols come first because the first match wins; otherwise <=
            // would split into < and =.
            static const QStringList symbols = {"<>", "<=", ">=", "!=", "=", "<", ">", "(", ")", "-"};
            bool found = false;
            for (const QString& symbol : symbols) {
                if (source.mid(i, symbol.size()) == symbol) {
                    tokens.append({Token::Type::Symbol, symbol});
                    i += int(symbol.size());
                    found = true;
                    break;
                }
            }
            if (!found)
                throw fail(QStringLiteral("unexpected character '%1'").arg(c));
        }
    }
    // The End token lets peek work without a bounds test. take moves past it, so code that takes
    // it must throw, as parseOperand and parseComparison do.
    tokens.append({Token::Type::End, {}});
    return tokens;
}

// Precedence rises from parseOr through parseAnd and parseNot to parseComparison. The resolver is
// held by reference, so a parser must not outlive the function passed to it.
class Parser {
public:
    Parser(const QString& source, const std::function<int(const QString&)>& resolve)
        : m_source(source), m_tokens(tokenize(source)), m_resolve(resolve) {}

    std::unique_ptr<Node> parse()
    {
        auto node = parseOr();
        // Without this test leftover text would be silently dropped, such as the second condition
        // in A = 1 B = 2. It also stops 1 < A < 5, since comparisons do not chain.
        if (peek().type != Token::Type::End)
            throw fail(QStringLiteral("unexpected '%1'").arg(peek().text));
        return node;
    }

private:
    DataError fail(const QString& why) const { return DataError(QStringLiteral("Filter \"%1\": %2").arg(m_source, why)); }
    const Token& peek() const { return m_tokens.at(m_pos); }
    Token take() { return m_tokens.at(m_pos++); }
    // Moves on only when the word matches, so callers can try one alternative after another.
    bool keyword(const char* word)
    {
        if (peek().type == Token::Type::Name && peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) {
            ++m_pos;
            return true;
        }
        return false;
    }
    bool symbol(const char* text)
    {
        if (peek().type == Token::Type::Symbol && peek().text == QLatin1String(text)) {
            ++m_pos;
            return true;
        }
        return false;
    }

    std::unique_ptr<Node> join(Node::Kind kind, std::unique_ptr<Node> left, std::unique_ptr<Node> right)
    {
        auto node = std::make_unique<Node>();
        node->kind = kind;
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }

    // AND binds tighter: A = 1 or B = 2 and C = 3 becomes Or(A = 1, And(B = 2, C = 3)). The loop
    // groups a run of ORs from the left.
    std::unique_ptr<Node> parseOr()
    {
        auto node = parseAnd();
        while (keyword("or"))
            node = join(Node::Kind::Or, std::move(node), parseAnd());
        return node;
    }

    std::unique_ptr<Node> parseAnd()
    {
        auto node = parseNot();
        while (keyword("and"))
            node = join(Node::Kind::And, std::move(node), parseNot());
        return node;
    }

    std::unique_ptr<Node> parseNot()
    {
        // NOT covers just the next condition: not A = 1 and B = 2 means (not A = 1) and B = 2.
        if (keyword("not"))
            return join(Node::Kind::Not, parseNot(), nullptr);
        // Parentheses group conditions, not operands: (A) = 1 fails, because A alone is no
        // condition.
        if (symbol("(")) {
            auto node = parseOr();
            if (!symbol(")"))
                throw fail(QStringLiteral("missing ')'"));
            return node;
        }
        return parseComparison();
    }

    Node::Operand parseOperand()
    {
        Node::Operand operand;
        // A minus is accepted only before a number; before a text or a name it leads to the throw
        // at the end.
        bool negative = symbol("-");
        const Token token = take();
        switch (token.type) {
        case Token::Type::Number: {
            bool ok = false;
            const double value = token.text.toDouble(&ok);
            if (!ok)
                throw fail(QStringLiteral("bad number '%1'").arg(token.text));
            operand.literal = negative ? -value : value;
            return operand;
        }
        case Token::Type::Text:
            if (!negative) {
                operand.literal = token.text;
                return operand;
            }
            break;
        case Token::Type::Name:
            if (!negative) {
                // true and false are tested before the resolver sees the name. null has no such
                // case: A = null asks for a field called null, and the test for NULL is written A
                // is null.
                if (token.text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
                    operand.literal = true;
                    return operand;
                }
                if (token.text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
                    operand.literal = false;
                    return operand;
                }
                operand.field = m_resolve(token.text);
                if (operand.field < 0)
                    throw fail(QStringLiteral("no field '%1'").arg(token.text));
                return operand;
            }
            break;
        default:
            break;
        }
        throw fail(QStringLiteral("a field name or a value is expected"));
    }

    std::unique_ptr<Node> parseComparison()
    {
        auto node = std::make_unique<Node>();
        node->a = parseOperand();
        if (keyword("is")) {
            node->kind = keyword("not") ? Node::Kind::IsNotNull : Node::Kind::IsNull;
            if (!keyword("null"))
                throw fail(QStringLiteral("NULL expected after IS"));
            return node;
        }
        static const QList<std::pair<QString, Node::Op>> ops = {
            {"=", Node::Op::Eq}, {"<>", Node::Op::Ne}, {"!=", Node::Op::Ne}, {"<", Node::Op::Lt},
            {">", Node::Op::Gt}, {"<=", Node::Op::Le}, {">=", Node::Op::Ge}};
        const Token token = take();
        bool found = false;
        for (const auto& [text, op] : ops) {
            if (token.type == Token::Type::Symbol && token.text == text) {
                node->op = op;
                found = true;
            }
        }
        if (!found)
            throw fail(QStringLiteral("a comparison operator is expected"));
        node->kind = Node::Kind::Compare;
        node->b = parseOperand();
        return node;
    }

    QString m_source;
    QList<Token> m_tokens;
    int m_pos = 0;
    const std::function<int(const QString&)>& m_resolve;
};

QVariant valueOf(const Node::Operand& operand, const RowValues& row)
{
    return operand.field >= 0 ? row.value(operand.field) : operand.literal;
}

bool isText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString;
}

// Three-way comparison; nullopt when the two cannot be compared (NULL, or text against a number that is
// not one).
std::optional<int> compare(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return std::nullopt;
    // Two texts compare as texts even when they look like numbers: '10' sorts before '9'. Text
    // against a number compares by value, so '10' is greater than 9.
    if (isText(a) && isText(b))
        return a.toString().compare(b.toString(), Qt::CaseInsensitive);
    bool okA = false, okB = false;
    const double x = a.typeId() == QMetaType::Bool ? (a.toBool() ? 1 : 0) : a.toDouble(&okA);
    const double y = b.typeId() == QMetaType::Bool ? (b.toBool() ? 1 : 0) : b.toDouble(&okB);
    if (a.typeId() == QMetaType::Bool)
        okA = true;
    if (b.typeId() == QMetaType::Bool)
        okB = true;
    if (okA && okB)
        return x < y ? -1 : (x > y ? 1 : 0);
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

bool evaluate(const Node& node, const RowValues& row)
{
    switch (node.kind) {
    case Node::Kind::And:
        return evaluate(*node.left, row) && evaluate(*node.right, row);
    case Node::Kind::Or:
        return evaluate(*node.left, row) || evaluate(*node.right, row);
    case Node::Kind::Not:
        return !evaluate(*node.left, row);
    case Node::Kind::IsNull:
        return valueOf(node.a, row).isNull();
    case Node::Kind::IsNotNull:
        return !valueOf(node.a, row).isNull();
    case Node::Kind::Compare:
        break;
    }
    const std::optional<int> order = compare(valueOf(node.a, row), valueOf(node.b, row));
    // A comparison without an answer counts as false, and Not turns that around: with A NULL, A <>
    // 1 rejects the row while not A = 1 accepts it.
    if (!order)
        return false;
    switch (node.op) {
    case Node::Op::Eq: return *order == 0;
    case Node::Op::Ne: return *order != 0;
    case Node::Op::Lt: return *order < 0;
    case Node::Op::Gt: return *order > 0;
    case Node::Op::Le: return *order <= 0;
    case Node::Op::Ge: return *order >= 0;
    }
    return false;
}

} // namespace

// The parser is gone once the tree is built, and the tree keeps neither the text nor the resolver,
// so both may be temporaries.
FilterExpression::FilterExpression(const QString& text, const std::function<int(const QString&)>& resolveField)
    : m_root(Parser(text, resolveField).parse())
{
}

// Defined here because Node is complete only in this file.
FilterExpression::~FilterExpression() = default;

// Leaves the tree unchanged, so one expression can test row after row. The root is present because
// a failed parse throws before the object exists.
bool FilterExpression::matches(const RowValues& row) const
{
    return evaluate(*m_root, row);
}

} // namespace vandra::data
