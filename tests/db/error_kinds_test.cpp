// Errors are known by their kind, told by the engine's code: the same refusal is the same
// kind on every engine, whatever language the server speaks.
#include <optional>

#include "testdb.h"

using namespace testdb;
using Kind = db::DbError::Kind;

namespace {

class ErrorKinds : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        exec(
            "create table tavro_fis.pai (id number primary key, nome varchar2(3) not null, "
            "n number check (n > 0))");
        exec(
            "create table tavro_fis.filho (id number primary key, pai number references "
            "tavro_fis.pai (id))");
        exec("insert into tavro_fis.pai values (1, 'um', 1)");
        exec("insert into tavro_fis.filho values (1, 1)");
    }
    std::optional<Kind> kindOf(const char* sql) {
        try {
            exec(QString::fromUtf8(sql));
        } catch (const db::DbError& e) {
            return e.kind();
        }
        return std::nullopt;
    }
};

TEST_F(ErrorKinds, EachRefusalIsTheSameKindOnEveryEngine) {
    const struct {
        const char* sql;
        Kind kind;
    } cases[] = {
        {"insert into tavro_fis.pai values (1, 'de', 2)", Kind::UniqueKey},
        {"insert into tavro_fis.filho values (2, 99)", Kind::ForeignKey},
        {"delete from tavro_fis.pai", Kind::ForeignKey},
        {"insert into tavro_fis.pai (id, n) values (2, 1)", Kind::NotNull},
        {"insert into tavro_fis.pai values (2, 'do', -1)", Kind::ValueRejected},
        {"select nenhuma from tavro_fis.pai", Kind::StatementRefused},
        {"select * from tavro_fis.nenhuma", Kind::StatementRefused},
        {"select id from tavro_fis.pai wher id = 1", Kind::StatementRefused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(kindOf(c.sql), std::optional<Kind>(c.kind));
    }
    EXPECT_EQ(row("select count(*) from tavro_fis.pai")[0].toInt(), 1);
}

}  // namespace
