#pragma once
// Fixture of the customers' goods tests: the test database, a main window whose unit the test
// sets, a customer with its goods received on two entries and a product to make.
#include "platform/ui/teste/janela_principal.h"
#include "schema/fixture/basedados_teste.h"

#include <QString>
#include <QVariantList>

namespace industrializacao::teste {

inline constexpr long klCliente = 100;       // Metalúrgica Goiânia Ltda
inline constexpr long klProdutoChapa = 1;    // the customer's goods
inline constexpr long klProdutoPeca = 2;     // the part made from them
inline constexpr long klProdutoTinta = 3;    // own material
inline constexpr long klNaturezaRemessa = 9; // customer goods in
inline constexpr long klLinhaCem = 20;       // 100 sheets received on 10/05/2024
inline constexpr long klLinhaDez = 21;       // 10 sheets received on 02/05/2024

class BaseTerceiros : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override;
    void TearDown() override;
    void sql(const QString& texto, const QVariantList& parametros = {});
    double numero(const QString& consulta, const QVariantList& parametros = {});
    void definirUnidade(long unidade);
    QString rodape() const;

    void natureza(long id, int senso, int tipo, int controleInd);
    void entrada(long transacao, const QString& data, long natureza, long unidade, const QString& nota,
                 const QString& pedido);
    void linha(long id, long transacao, long produto, double quantidade, long natureza, long grade = 0);
    // An order of the customer with the product to make (3 parts at 12,50); answers the order id.
    long ordemComProduto(long& produzir);
    void controle(long ordem, long situacao);

private:
    ui::teste::JanelaPrincipalTeste* janela_ = nullptr;
};

} // namespace industrializacao::teste
