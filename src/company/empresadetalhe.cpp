#include "empresadetalhe.h"

#include "empresa.h"

#include <QGridLayout>

namespace company {

TF_EmpresaDetalhe::TF_EmpresaDetalhe(TF_Empresa* lista) : forms::TF_DetailGrid2(lista), lista_(lista) {
    setObjectName(QStringLiteral("F_EmpresaDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes da Empresa"));
    resize(780, 560);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* header = new QGridLayout(Panel1);
    header->setContentsMargins(4, 4, 4, 4);
    Label1 = new QLabel(QStringLiteral("Empresa"), Panel1);
    DBEdit1 = new ui::DBEdit(Panel1);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setFixedWidth(80);
    DBEdit1->bind(lista->DS_Empresa, QStringLiteral("CODIGO_EMPRESA"));
    Label2 = new QLabel(QStringLiteral("Razão Social"), Panel1);
    DBEdit2 = new ui::DBEdit(Panel1);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->bind(lista->DS_Empresa, QStringLiteral("RAZAO_SOCIAL"));
    Label1->setBuddy(DBEdit1);
    Label2->setBuddy(DBEdit2);
    header->addWidget(Label1, 0, 0);
    header->addWidget(Label2, 0, 1);
    header->addWidget(DBEdit1, 1, 0);
    header->addWidget(DBEdit2, 1, 1);
    header->setColumnStretch(1, 1);
    body()->addWidget(Panel1);
    body()->addStretch(1);
}

void TF_EmpresaDetalhe::FormShow() {
    FirstTabField = DBEdit1;
    forms::TF_DetailGrid2::FormShow();
}

}  // namespace company
