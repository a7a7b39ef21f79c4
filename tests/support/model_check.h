// Qt's own checks of an item model, run at every change the model tells its views
// (QAbstractItemModelTester): a rule broken is a failure of the test that watches, with Qt's
// message, rather than the end of the program. One watch at a time.
#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QStringList>
#include <list>
#include <string>
#include <utility>

namespace testsupport {

class ModelCheck {
public:
    explicit ModelCheck(QAbstractItemModel* model) {
        current() = this;
        previous_ = qInstallMessageHandler(&ModelCheck::handle);
        watch(model);
    }
    ~ModelCheck() {
        testers_.clear();
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    ModelCheck(const ModelCheck&) = delete;
    ModelCheck& operator=(const ModelCheck&) = delete;

    // Another model under the same watch.
    void watch(QAbstractItemModel* model) {
        testers_.emplace_back(model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    // What Qt found wrong since the last call, one line each.
    std::string takeFailures() { return std::exchange(failures_, {}).join(u'\n').toStdString(); }

private:
    static ModelCheck*& current() {
        static ModelCheck* watching = nullptr;
        return watching;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        ModelCheck* self = current();
        if (self && context.category && qstrcmp(context.category, "qt.modeltest") == 0 &&
            type >= QtWarningMsg) {
            self->failures_ << text;
            return;
        }
        if (self && self->previous_) self->previous_(type, context, text);
    }

    std::list<QAbstractItemModelTester> testers_;
    QStringList failures_;
    QtMessageHandler previous_ = nullptr;
};

}  // namespace testsupport
