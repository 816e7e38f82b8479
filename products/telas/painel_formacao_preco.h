#pragma once
// The tab "Markup" of the product register: the price-formation worksheet, sections A to
// F, over the worksheet core. Saving can make the computed price the product's sale
// value; the register does that update through aoAtualizarPreco.
#include "products/formacao_preco.h"

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace produtos::telas {

class PainelFormacaoPreco : public QWidget {
    Q_OBJECT
public:
    explicit PainelFormacaoPreco(QWidget* pai = nullptr);

    QLineEdit *txtAValorCompra, *txtAIPI, *txtAValorIPI, *txtAICMS, *txtAValorICMS, *txtAFrete, *txtAICMSFrete,
        *txtAValorICMSFrete, *txtAOutrosCustos;
    QLineEdit *txtBCustoFixo, *txCCustoFixo;
    QLineEdit *txtDIPI, *txtDICMS, *txtDSimples, *txtDComissao, *txtDFrete, *txtDEncargos, *txtDLucro;
    QLabel *lblATotalCompra, *lblACustoTotal, *lblDCustoFixo, *lblDTotal, *lblEDivisor, *lblEMultiplicador,
        *lblFPrecoVenda;
    QLineEdit* txtFPrecoPraticado;
    QPushButton* btnGravarFormacaoPreco;
    QPushButton* btnSairFormacaoPreco;

    // The product on show (0: none), the sale value it shows, its write permission.
    std::function<long()> produto;
    std::function<qint16()> permissao;
    // Puts the price into the register's sale value and updates the product; true when saved.
    std::function<bool(const QString& psPreco)> aoAtualizarPreco;

    void msMontarFormatacaoPreco(long plProdutoID);
    void msLimparFormatacaoPreco();
    void mostrarPrecoPraticado(const QString& psValor);

signals:
    void sair();

private:
    FormacaoPreco ler() const;
    void mostrar(const FormacaoPreco& f);
    void derivar(QLineEdit* poSaida);
    void gravar();
    bool eventFilter(QObject* o, QEvent* e) override;
};

} // namespace produtos::telas
