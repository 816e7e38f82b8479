#pragma once
// Sales for the commission tests: headers, lines and titles written straight, as the
// transaction form leaves them, and the company's commission settings.
#include "apoio_teste.h"

#include <optional>

namespace contas::teste {

struct VendaTeste {
    long id = 0;
    QDate data;
    long vendedor = 0;
    double produtos = 0;
    double servicos = 0;
    double total = 0; // 0: products + services
    double ipi = 0;
    double percentual = 0; // typed on the sale
    long tipo = 1;         // TipoTransacaoID
    std::optional<long> situacao = {};
    long unidade = 7;
};

class BaseComissao : public BaseContas {
protected:
    void SetUp() override;

    void venda(const VendaTeste& v);
    void linhaProduto(long id, long transacao, long produto, double valorTotal, double ipi = 0);
    void linhaServico(long id, long transacao, long servico, double unitario, double quantidade);
    // A receivable of the sale.
    void tituloVenda(long id, long transacao, double valor, const QDate& vencimento, long situacao = 5);
    void vendedor(long id, const QString& nome, long tipoPessoa, const QString& documento, double percentual = 0);
    void modo(int modoComissao, int origemPagamento = 1);
    void fecharMes(const QDate& mes);

    double campo(const QString& tabela, const QString& coluna, long id);
};

} // namespace contas::teste
