#pragma once
// The party search dialog: by role, kind of person, one data field and the
// activity; the party double-clicked goes back in glParametro1.
#include "platform/ui/formulario.h"

#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class Combo;
class Grade;
} // namespace ui

namespace pessoas {

struct CriteriosPesquisa {
    QList<int> classes;      // ticked roles; none: nothing is listed
    int tipoPessoa = 2;      // 1 Física, 2 Jurídica
    int grupo = 0;           // 0 general data, 1-4 address types, 5 preferences
    int campo = 0;           // field number of the group; 0 none
    QString palavra;
    long atividade = 0;      // line of business or marital status by the kind
};

struct PessoaEncontrada {
    long id;
    int tipoPessoa;
    QString cpfCnpj, codigo, nome;
};

QList<PessoaEncontrada> pesquisarPessoas(const CriteriosPesquisa& c);
// " Cl, Fo" for a client that is also a supplier.
QString abreviaturasClasses(long plPessoaID);

} // namespace pessoas

class frmBCli : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmBCli(QWidget* pai = nullptr);

    QCheckBox* chkCliente;
    QCheckBox* chkFornecedor;
    QCheckBox* chkTransportador;
    QCheckBox* chkContato;
    QRadioButton* optFisica;
    QRadioButton* optJuridica;
    QList<QRadioButton*> optDados;
    ui::Combo* cmbCampoDados;
    QLineEdit* txtCampo;
    QLabel* lblAtividade;
    ui::Combo* cmbAtividade;
    ui::Grade* grdPessoa;
    QLabel* lblTotal;
    QPushButton* btnMontar;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();
    void msMontarPesquisa();

protected:
    void aoCarregar() override;
    void aoAtivar() override;

private:
    void msMontarCampoBusca();
    void msConfigurarGridPessoa();
    void escolherLinha();
};
