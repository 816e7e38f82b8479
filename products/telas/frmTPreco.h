#pragma once
// "Tabela de Preços de Venda e Serviços": the prices of one price table, a section for
// products (optionally per grid variant) and one for services. The register of table
// names and the copy of a table open from here, modally.
#include "platform/ui/formulario.h"
#include "products/tabela_preco.h"

#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Abas;
class Combo;
class Grade;
} // namespace ui

class frmTPreco : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmTPreco(QWidget* pai = nullptr);

    // Frame "Grupo".
    QLabel* lblDescricao;
    ui::Combo* cmbDescricao;
    QPushButton* btnBuscarTabela;
    QPushButton* btnCopiar;
    ui::Abas* SSTab1;
    // Products.
    QLabel* lblProduto;
    QLineEdit* txtProduto;
    QPushButton* btnRaioProduto;
    ui::Combo* cmbProduto;
    QPushButton* btnBuscarProduto;
    QLabel* panProdutoGrade;
    QLabel* lblValorProduto;
    QLineEdit* txtValorProduto;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;
    ui::Grade* grdProduto;
    // Services.
    QLabel* lblServico;
    QLineEdit* txtServico;
    QPushButton* btnRaioServico;
    ui::Combo* cmbServico;
    QPushButton* btnServicos;
    QLabel* panUnidadeServico;
    QLabel* lblValorServico;
    QLineEdit* txtValorServico;
    QPushButton* btnGravarServico;
    QPushButton* btnExcluirServico;
    QPushButton* btnLimparServico;
    QPushButton* btnSairServico;
    ui::Grade* grdServico;

    // The chosen table (0: none).
    long tabela() const;

    void msLimpar();
    void msLimparProduto();
    void msLimparServico();
    void msConfigurarGridProduto();
    void msConfigurarGridServico();
    void msMontarGridProduto();
    void msMontarGridServico();
    // By key, or by the code when the key is 0.
    void msMontarProdutos(long plProdutoID, const QString& psCodigo);
    void msMontarServicos(long plServicoID, const QString& psCodigo);

protected:
    void aoCarregar() override;

private:
    QWidget* montarSecaoProdutos();
    QWidget* montarSecaoServicos();
    void ligar();
    qint16 permissao() const;
    void escolherTabela();
    void editarProduto();
    void editarServico();
    void gravar(produtos::Secao s);
    void excluirProduto();
    void excluirServico();
    void abrir(const QString& psJanela, bool pbModal);

    long linhaProduto_ = 0; // the row under edit of each section
    long linhaServico_ = 0;
    QList<produtos::LinhaPrecoProduto> precosProdutos_;
    QList<produtos::LinhaPrecoServico> precosServicos_;
};
