// The module as the host runs it over the demo companies of a fresh stand-in: started,
// lent the connection, with a mail key; dialogs answered from a list and unexpected
// errors collected instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <limits>

#include "../support/erp_database.h"
#include "../support/modal.h"
#include "db/executor.h"
#include "erpdb/erpdb.h"
#include "frame/module.h"
#include "frame/sendmail.h"
#include "ui/dialogs.h"
#include "ui/guard.h"

class ModuleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        host = erp.open();
        host->session().setValue("USER", db::Value::fromText("ANA"));
        frame::ModuleApplication::startUp();
        DBSync(0, reinterpret_cast<quintptr>(static_cast<db::Connection*>(host.get())), 0);
        frame::setMailKey("chave de teste das senhas");
        ui::Dialogs::setAnswerer([this](const ui::DialogRequest& q) {
            asked << q.text;
            return ui::DialogReply{answers.isEmpty() ? ui::Answer::Ok : answers.takeFirst(), {}};
        });
        previous = ui::setErrorHandler(
            [this](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    }
    void TearDown() override {
        ui::Dialogs::setAnswerer({});
        ui::setErrorHandler(previous);
        LibExit();
    }
    void exec(const QString& sql) { db::Executor(*host).execute(sql); }
    // The database fails at its `k`th statement or commit from now on, up to the action's
    // last commit (`commits` in all): what runs after that only reads again.
    void failAt(int k, int commits = std::numeric_limits<int>::max()) {
        faultsSeen = 0, faultFired = false;
        asked.clear();
        errors.clear();
        host->setFaultHook([this, k, commits](const char* step) mutable {
            if (commits == 0) return;
            if (++faultsSeen == k) {
                faultFired = true;
                throw db::DbError("disk I/O error");
            }
            if (std::strcmp(step, "commit") == 0) --commits;
        });
    }
    // Runs `add` and then `remove` with k = 1, 2, ... (each fails the database at its kth
    // step with failAt, checks what the failure left and tries again) until neither reaches
    // its kth step; `stored` is 1 after each addition and 0 after each deletion. Gives how
    // many additions and deletions failed.
    struct Failures {
        int adds = 0, deletes = 0;
    };
    Failures failEachStep(const std::function<void(int)>& add,
                          const std::function<void(int)>& remove,
                          const std::function<int()>& stored) {
        Failures f;
        for (int k = 1; k < 200; ++k) {
            add(k);
            EXPECT_EQ(stored(), 1) << k;
            const bool addFailed = faultFired;
            f.adds += addFailed;
            remove(k);
            EXPECT_EQ(stored(), 0) << k;
            f.deletes += faultFired;
            if (!addFailed && !faultFired) break;
        }
        EXPECT_FALSE(host->inTransaction());
        return f;
    }
    db::Value cell(const QString& sql) { return db::Executor(*host).queryRow(sql).value(0); }

    testsupport::ErpDatabase erp{true};
    std::unique_ptr<db::Connection> host;
    QStringList asked, errors;
    QList<ui::Answer> answers;
    ui::ErrorHandler previous;
    int faultsSeen = 0;
    bool faultFired = false;
};
