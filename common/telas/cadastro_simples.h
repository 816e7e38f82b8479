#pragma once
// The one-table register of every subsystem: a description combo that both searches
// and names the row, and "&Gravar", "&Excluir", "&Limpar", "&Sair". A register is a
// class of its own (its class name is its window name) that hands its configuration
// to this base; members add fields through the hooks below. Keys come from the table's
// key allocation, every write goes through gfExecutarSQL with the window's Tag.
#include "platform/ui/formulario.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class QGridLayout;
class QLabel;
class QPushButton;

namespace db {
class Recordset;
}
namespace ui {
class Combo;
}
namespace comum {
class VigiaAlteracoes;
}

namespace cadastros {

struct ConfiguracaoCadastro {
    QString nomeForm; // objectName: the class name, as the screen table knows it
    QString titulo;   // caption
    QString tabela;
    QString colunaDescricao = QStringLiteral("Descricao");
    int tamanho = 30; // longest description
    QString mensagemDuplicado = QStringLiteral("Registro já existe no banco de dados central.");
    bool caixaDuplicado = true; // beginners also get the duplicate message in a box
    bool negativosSomenteLeitura = false;
    bool gravaUnidade = false; // the insert writes the current operating unit
    bool enterGrava = false;   // Enter in the combo saves (F5 loads) instead of loading
};

class CadastroSimples : public ui::Formulario {
    Q_OBJECT

public:
    explicit CadastroSimples(ConfiguracaoCadastro configuracao, QWidget* pai = nullptr);

    ui::Combo* cmbDescricao;
    QLabel* lblDescricao;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    long idCarregado() const;
    // The write permission handed to every write (the form's Tag, or another form's).
    virtual qint16 permissao() const;

    // What the user changed since the row was loaded, cleared or saved.
    comum::VigiaAlteracoes& alteracoes() const { return *alteracoes_; }

protected:
    void aoCarregar() override;
    // Closing with changes not saved asks whether to save them first.
    bool aoConsultarDescarga(ui::MotivoDescarga motivo) override;

    const ConfiguracaoCadastro& configuracao() const { return cfg_; }
    QString colunaID() const { return cfg_.tabela + QStringLiteral("ID"); }
    // Where members put their extra fields (the combo's row is 0).
    QGridLayout* grade() const { return grade_; }
    void definirIdCarregado(long id);

    // --- hooks ---
    virtual void preencherLista();
    virtual QStringList colunasExtras() const { return {}; }
    virtual void limparExtras() {}
    virtual void montarExtras(const db::Recordset& rs) {}
    virtual bool consistirExtras() { return true; }
    // Column names and values written besides the description.
    virtual void valoresExtras(QStringList& colunas, QVariantList& valores, bool insercao) {}
    // Extra conditions of the duplicate check ("AND ..." with its parameters).
    virtual void condicaoDuplicidade(QString& sql, QVariantList& parametros) {}

public:
    void msLimpar();
    void msMontar();
    bool mfConsistirDados();
    bool mfVerificarDuplicidade();
    int msInserir();
    int msAlterar();
    int msExcluir();

private:
    // perguntar: the "Confirma a gravação ?" (the question on closing has asked already).
    // True when the row was written.
    bool gravar(bool perguntar = true);
    void excluir();
    void aoClicarDescricao();

    ConfiguracaoCadastro cfg_;
    QGridLayout* grade_;
    comum::VigiaAlteracoes* alteracoes_;
};

} // namespace cadastros
