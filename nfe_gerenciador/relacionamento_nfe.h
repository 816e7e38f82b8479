#pragma once
// The links of a supplier's product codes to own products (supplier, own product,
// supplier's code and supplier's exit nature, unique together), with the entry
// nature and tax situations a supplier's NF-e would be taken in with.
#include "common/gravacao.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace nfegerenciador {

struct Relacionamento {
    long id = 0;
    long pessoaId = 0, produtoId = 0, naturezaFornecedorId = 0, naturezaEntradaId = 0;
    QString produtoFornecedor; // stored in upper case
    long situacaoTributariaId = 0, ipiId = 0, pisId = 0, cofinsId = 0;
    bool naoCreditarICMS = false, naoCreditarIPI = false;
    // Shown with the link.
    QString cpfCnpj, fornecedor, codigoProduto, produto, codigoNaturezaFornecedor, naturezaFornecedor,
        codigoNaturezaEntrada, naturezaEntrada, ipi, pis, cofins;
};

// Only a company of the normal regime (3) chooses the credit boxes; any other has
// both taxes not credited.
bool mfCreditosEditaveis();

std::optional<Relacionamento> mfLerRelacionamento(long plID);
// Refuses a link whose four keys another has ("Relacionamento já existe no banco de
// dados.", campo txtCliente) and, outside the normal regime, stores both credit
// columns true.
comum::Resultado mfGravarRelacionamento(Relacionamento& r);
comum::Resultado mfExcluirRelacionamento(long plID);

// The search dialog's rows: links whose supplier, product and supplier nature
// exist, by supplier id (of one supplier when above 0).
struct LinhaRelacionamento {
    long id = 0;
    QString fornecedor, referencia, codigoProduto, cfop;
};
QList<LinhaRelacionamento> mfListarRelacionamentos(long plFornecedorID = 0);

// Lookups of the register's typed fields: id and name/description, none when absent.
std::optional<QPair<long, QString>> mfFornecedorPorCpfCnpj(const QString& psCpfCnpj);
std::optional<QPair<long, QString>> mfProdutoPorCodigo(const QString& psCodigo);
std::optional<QPair<long, QString>> mfNaturezaPorCodigo(const QString& psCodigo, int piSenso);
// The drop-down lists by typed prefix (id, text): products by description, natures
// of a direction by code.
QList<QPair<long, QString>> mfListarProdutos(const QString& psPrefixo);
QList<QPair<long, QString>> mfListarNaturezas(const QString& psPrefixo, int piSenso);
// The code of a product or a nature by id.
QString mfCodigoDe(const QString& psTabela, long plID);
QString mfCpfCnpjDe(long plPessoaID);

// The tax situations for the combos: "SituacaoTributaria" (of the company's regime),
// "TributacaoIPI", "TributacaoPIS", "TributacaoCOFINS".
QList<QPair<long, QString>> mfListaTributacao(const QString& psTabela);

} // namespace nfegerenciador
