// The identifier checks: state registrations of the 27 units, CPF (and its guard of an
// edit) and CNPJ through the database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <cstdio>

#include "db/database.h"
#include "db/executor.h"
#include "erpdb/erpdb.h"
#include "routines/checkcpf.h"
#include "routines/inscricao.h"
#include "support/hostile.h"

namespace {

// One valid registration per unit and the same with its last digit changed. Sources:
// the examples of the rules' documentation (AC, BA, MG, SP) and, for the others, numbers
// whose check digits were computed by hand from each unit's rule.
TEST(InscricaoEstadual, EveryUnitAcceptsItsValidNumberAndRefusesAWrongDigit) {
    const QList<QPair<QString, QString>> valid = {
        {"AC", "01.004.823/001-12"}, {"AL", "240000048"},    {"AP", "030170011"},
        {"AM", "04.123.456-1"},      {"BA", "3375700-5"},    {"CE", "06000001-5"},
        {"DF", "07300001001-09"},    {"ES", "082.310.01-7"}, {"GO", "10.987.654-7"},
        {"MA", "120000385"},         {"MT", "0013000001-9"}, {"MS", "28.345.678-7"},
        {"MG", "062.031818.00-30"},  {"PA", "15-999999-5"},  {"PB", "16000001-7"},
        {"PR", "123.45678-50"},      {"PE", "0321418-40"},   {"PI", "19.301.656-7"},
        {"RJ", "78.765.43-7"},       {"RN", "20.040.040-1"}, {"RS", "224/3658792"},
        {"RO", "0000000062521-3"},   {"RR", "24006628-1"},   {"SC", "251.040.003"},
        {"SP", "110.042.490.114"},   {"SE", "27.123.456-3"}, {"TO", "29 03 000000 9"}};
    EXPECT_EQ(valid.size(), 27);
    for (const auto& [uf, ie] : valid) {
        EXPECT_EQ(ValidaInscricaoEstadual(ie, uf), 0)
            << uf.toStdString() << " " << ie.toStdString();
        QString wrong = ie;
        for (int i = int(wrong.size()) - 1; i >= 0; --i)
            if (wrong[i].isDigit()) {
                wrong[i] = QChar(u'0' + (wrong[i].digitValue() + 1) % 10);
                break;
            }
        EXPECT_EQ(ValidaInscricaoEstadual(wrong, uf), 1)
            << uf.toStdString() << " " << wrong.toStdString();
    }
}

TEST(InscricaoEstadual, TheGeneralStepsAndTheUnitsSpecialCases) {
    struct {
        const char* ie;
        const char* uf;
        int expected;
    } cases[] = {
        {"ISENTO", "SP", 0},
        {"  ISENTO ", "RJ", 0},
        {"isento", "SP", 1},
        {"", "SP", 1},
        {"../-", "MG", 1},
        {"123", "XX", 0},
        {"123", "sp", 0},
        {"123", "", 0},
        {"P-01100424.3/002", "SP", 0},
        {"P-01100424.4/002", "SP", 1},
        // The producer's valid number above with another first character: only its P is wrong.
        {"0-01100424.3/002", "SP", 1},
        {"1234567", "BA", 0},
        {"1234567890", "BA", 0},
        {"603648410", "BA", 0},
        {"49595000003501", "PE", 0},
        {"0200482300112", "AC", 1},
        {"2000400400", "RN", 0},
        {"2000400401", "RN", 1},
        {"130000019", "MT", 0},
        {"78765437", "RJ", 0},
        {"2243658792", "RS", 0},
        {"06000P015", "CE", 1},
        {"999999999", "MS", 1},
        // A sum below 11 gives 11 - sum (SEFAZ-AM).
        {"000000019", "AM", 0},
        {"000000012", "AM", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidaInscricaoEstadual(QString::fromUtf8(c.ie), QString::fromLatin1(c.uf)),
                  c.expected)
            << c.ie << " " << c.uf;
    // Both lengths of RN are checked on their last position, with weights from the length.
    EXPECT_EQ(ValidaInscricaoEstadual("200400401", "RN"), 0);
    EXPECT_EQ(ValidaInscricaoEstadual("200400402", "RN"), 1);
}

TEST(CheckCPF, TheCheckDigitsAndWhatMayStandAround) {
    struct {
        const char* cpf;
        bool valid;
    } cases[] = {{"", true},
                 {" .-. ", true},
                 {"529.982.247-25", true},
                 {"52998224725", true},
                 {"529.982.247-26", false},
                 {"529/982.247-25", false},
                 {"5299822472", false},
                 {"11111111111", true},
                 {"00000000000", true},
                 {"529982247250", false}};
    for (const auto& c : cases)
        EXPECT_EQ(TCheckCPF::IsValid(QString::fromLatin1(c.cpf)), c.valid) << c.cpf;
    TCheckCPF check;
    check.SetCPF("529.982.247-26");
    EXPECT_FALSE(check.Valid());
    check.SetCPF("529.982.247-25");
    EXPECT_TRUE(check.Valid());
    check.SetValid(false);  // re-runs the check instead of storing
    EXPECT_TRUE(check.Valid());
}

TEST(CheckCPF, AGuardedEditKeepsTheFocusOnAnInvalidNumber) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new ui::Edit(&window);
    auto* other = new ui::Edit(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    int own = 0, errors = 0;
    edit->onExit = [&](QWidget*) { ++own; };
    TCheckCPF check;
    check.OnError = [&](QObject* sender) {
        EXPECT_EQ(sender, edit);
        ++errors;
    };
    check.SetFocusControl(edit);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTest::keyClicks(edit, "529.982.247-26");
    other->setFocus(Qt::TabFocusReason);
    QTest::qWait(20);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(own, 0);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "529.982.247-26");
    edit->setText("529.982.247-25");
    other->setFocus(Qt::TabFocusReason);
    QTest::qWait(20);
    EXPECT_EQ(own, 1);
    EXPECT_TRUE(other->hasFocus());
    // Another edit guarded: the first one gets its own handler back.
    check.SetFocusControl(other);
    edit->setFocus();
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(own, 2);
    delete other;
    EXPECT_EQ(check.FocusControl(), nullptr);
}

TEST(ValidaCNPJ, ThroughTheDatabaseButNeverThePlaceholder) {
    QTemporaryDir dir;
    auto conn = erpdb::openDatabase(dir.filePath("erp.db"));
    db::Database database("Data_Base");
    database.attach(conn.get());
    EXPECT_TRUE(ValidaCNPJ("12.345.678/0001-95"));
    EXPECT_TRUE(ValidaCNPJ("12.ABC.345/01DE-35"));
    EXPECT_FALSE(ValidaCNPJ("12.345.678/0001-96"));
    EXPECT_FALSE(ValidaCNPJ("99.999.999/9999-99"));
    database.detach();
    database.setParams({});
    EXPECT_THROW(ValidaCNPJ("12.345.678/0001-95"), db::DbError);
}

// Hostile texts as a state registration for every unit, a CPF and a CNPJ: each is an
// answer, never an error, and the database's check runs no statement of theirs.
TEST(Verificacoes, HostileTextsAreAnsweredAndChangeNothing) {
    QTemporaryDir dir;
    auto conn = erpdb::openDatabase(dir.filePath("erp.db"));
    db::Database database("Data_Base");
    database.attach(conn.get());
    const auto states = [&] {
        return db::Executor(*conn).queryRow("select count(*) from tavro_mat.estado")[0].toInt();
    };
    const qint64 before = states();
    const QStringList ufs = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                             "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                             "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    int tried = 0;
    for (const QString& text : testsupport::hostileTexts()) {
        SCOPED_TRACE(text.left(40).toStdString());
        // Only the digits (and P) count, read by the unit's rule; without them it is invalid.
        const bool digits = text.contains(QRegularExpression(QStringLiteral("[0-9P]")));
        for (const QString& uf : ufs) {
            const int r = ValidaInscricaoEstadual(text, uf);
            EXPECT_TRUE(r == 1 || (digits && r == 0)) << uf.toStdString();
        }
        EXPECT_FALSE(TCheckCPF::IsValid(text));
        EXPECT_FALSE(ValidaCNPJ(text));
        // As the unit: not one of the 27, so no rule to check the number against.
        EXPECT_EQ(ValidaInscricaoEstadual("283456787", text), 0);
        tried += int(ufs.size()) + 3;
    }
    EXPECT_EQ(states(), before);
    std::printf("identifier checks: %d hostile inputs answered\n", tried);
    database.detach();
}

}  // namespace
