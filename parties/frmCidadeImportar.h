#pragma once
// Import of cities from the city database file (Quendra.MDB in the database
// folder, table Cidades), all of them or one state's.
#include "platform/ui/formulario.h"

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
namespace ui {
class Combo;
}

namespace pessoas {

struct OpcoesImportacaoCidades {
    QString uf; // empty: every state
    bool todos = true;
    bool atualizarDDD = false;
    bool atualizarIBGE = false;
    qint16 permissao = 0;
};

// Runs the import from the file; each row's progress goes to pfProgresso
// (percent text, UF, city). Answers false after an error of the source.
bool importarCidades(const QString& psArquivo, const OpcoesImportacaoCidades& opcoes,
                     const std::function<void(const QString&, const QString&, const QString&)>& pfProgresso = {});

} // namespace pessoas

class frmCidadeImportar : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCidadeImportar(QWidget* pai = nullptr);
    void definirPermissao(qint16 permissao) { permissao_ = permissao; }

    QCheckBox* chkAtualizaIBGE;
    QCheckBox* chkAtualizaDDD;
    QGroupBox* fraEstado;
    QRadioButton* optEstado;
    QRadioButton* optUFTodos;
    ui::Combo* cmbDescricao;
    QLabel* panPercentual;
    QLabel* panUF;
    QLabel* panCidade;
    QPushButton* btnImportar;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();

protected:
    void aoCarregar() override;

private:
    void aplicarOpcao();
    void importar();
    qint16 permissao_ = 0;
};
