// translate(): tokens, the syntax tree, the engine's text (tokenizer.cpp, parser*.cpp,
// the engine's renderer); the connection caches the result by text.
#include "translator.h"

#include "db/engines.h"
#include "db/routines.h"
#include "parser.h"
#include "renderer.h"
#include "tokenizer.h"

namespace db {

// The ERP's schema names, all in upper case; isSchema upper-cases its argument before looking it
// up here, so the match ignores case.
const QStringList& Translator::schemas() {
    static const QStringList s = {"TAVRO",     "TAVRO_FIS", "TAVRO_MAT",
                                  "TAVRO_FIN", "TAVRO_GER", "TAVRO_PDV"};
    return s;
}

bool Translator::isSchema(const QString& name) {
    return schemas().contains(name.toUpper());
}

// Both parts are upper-cased: ("tavro_fis", "sq_x") gives "TAVRO_FIS__SQ_X", and an empty schema
// gives just "SQ_X".
QString Translator::engineTableName(const QString& schema, const QString& name) {
    return schema.isEmpty() ? name.toUpper()
                            : schema.toUpper() + QLatin1String("__") + name.toUpper();
}

// True if at least one step needs sequence slots filled before it runs.
bool Translation::usesSequences() const {
    for (const Step& s : steps)
        if (!s.sequences.empty()) return true;
    return false;
}

// Builds display text only, one or more lines per step, joined by newlines; Call, SetRole and
// sequence steps appear as "--" comment lines, not as runnable SQL.
QString Translation::engineText() const {
    QStringList parts;
    for (const Step& s : steps) {
        if (!s.sequences.empty()) {
            QStringList seqs;
            // Sequence slots follow the binds and restart for each step: with 2 params and a step
            // using two sequences, they print as ?3 and ?4.
            for (int i = 0; i < int(s.sequences.size()); ++i)
                seqs << QStringLiteral("?%1 = %2.%3")
                            .arg(params.size() + i + 1)
                            .arg(s.sequences[size_t(i)].name,
                                 s.sequences[size_t(i)].next ? "NEXTVAL" : "CURRVAL");
            parts << QStringLiteral("-- ") + seqs.join(QStringLiteral(", "));
        }
        switch (s.kind) {
            case Step::Kind::Query:
            case Step::Kind::Exec:
                parts << s.sql + u';';
                break;
            case Step::Kind::Call:
                parts << QStringLiteral("-- call %1%2")
                             .arg(s.routine->name,
                                  s.sql.isEmpty() ? QString() : QStringLiteral(" with ") + s.sql);
                break;
            case Step::Kind::Commit:
                parts << QStringLiteral("COMMIT;");
                break;
            case Step::Kind::Rollback:
                parts << QStringLiteral("ROLLBACK;");
                break;
            case Step::Kind::SetRole:
                // The password is masked so the display text never holds it.
                parts << QStringLiteral("-- set role %1 identified by ***").arg(s.name);
                break;
            case Step::Kind::CreateSequence:
                parts << QStringLiteral("-- create sequence %1 start %2 increment %3")
                             .arg(s.name)
                             .arg(s.start)
                             .arg(s.increment);
                break;
            case Step::Kind::DropSequence:
                parts << QStringLiteral("-- drop sequence %1").arg(s.name);
                break;
        }
    }
    // Added after the loop so the block marker is the first line.
    if (block) parts.prepend(QStringLiteral("-- block (atomic)"));
    return parts.join(u'\n');
}

namespace {

using dialect::Renderer;
using dialect::Stmt;

// Only kind is set; sql, sequences, routine and the rest keep Step's defaults.
Step simpleStep(Step::Kind k) {
    Step st;
    st.kind = k;
    return st;
}

// The step a statement runs as; none for NULL.
void addStep(Translation& tr, const Stmt& s, Renderer& r) {
    switch (s.k) {
        case Stmt::K::Select:
        case Stmt::K::Insert:
        case Stmt::K::Update:
        case Stmt::K::Delete:
        case Stmt::K::Ddl: {
            Step st = simpleStep(s.k == Stmt::K::Select ? Step::Kind::Query : Step::Kind::Exec);
            dialect::Rendered out = r.render(s);
            st.sql = out.sql;
            st.sequences = out.sequences;
            tr.steps.push_back(st);
            break;
        }
        case Stmt::K::Call: {
            // When the renderer runs calls on the server, the call is an ordinary Exec; otherwise
            // it stays a Call step with its routine, and sql is the SELECT that evaluates the
            // arguments.
            Step st = simpleStep(r.callsOnServer() ? Step::Kind::Exec : Step::Kind::Call);
            st.routine = s.routine;
            dialect::Rendered out = r.render(s);
            st.sql = out.sql;
            st.sequences = out.sequences;
            tr.steps.push_back(st);
            break;
        }
        // A block only sets the flag; its statements are flattened recursively into the same step
        // list, so nested blocks leave no trace beyond block = true.
        case Stmt::K::Block:
            tr.block = true;
            for (const Stmt& b : s.body) addStep(tr, b, r);
            break;
        case Stmt::K::Commit:
            tr.steps.push_back(simpleStep(Step::Kind::Commit));
            break;
        case Stmt::K::Rollback:
            tr.steps.push_back(simpleStep(Step::Kind::Rollback));
            break;
        case Stmt::K::SetRole: {
            Step st = simpleStep(Step::Kind::SetRole);
            st.name = s.name;
            st.password = s.password;
            tr.steps.push_back(st);
            // The step carries the password, so this translation must not be cached by text.
            tr.cacheable = false;
            break;
        }
        case Stmt::K::CreateSeq: {
            Step st = simpleStep(Step::Kind::CreateSequence);
            st.name = s.name;
            st.start = s.start;
            st.increment = s.increment;
            tr.steps.push_back(st);
            break;
        }
        case Stmt::K::DropSeq: {
            Step st = simpleStep(Step::Kind::DropSequence);
            st.name = s.name;
            tr.steps.push_back(st);
            break;
        }
        case Stmt::K::Null:
            break;
    }
}

}  // namespace

// Tokenizes, parses one statement, then renders it with the renderer chosen for the catalog
// connection.
Translation Translator::translate(const QString& oracleSql) {
    const std::vector<Token> toks = tokenize(oracleSql);
    dialect::Parser parser(oracleSql, toks);
    const Stmt s = parser.parseStatement();
    Translation tr;
    // Params are copied from the parser before the renderer is built, because the renderer
    // receives tr.params as part of its input.
    tr.params = parser.params;
    auto renderer = rendererFor(catalog_, {oracleSql, toks, tr.params, catalog_});
    addStep(tr, s, *renderer);
    return tr;
}

}  // namespace db
