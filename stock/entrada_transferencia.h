#pragma once
// The entry of a transfer written through the transaction core, the one place where the stock
// screens reach it: the header, its product lines with their taxes, the source's transport and
// totals, and the payables, as the receiving unit writes its own entries.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace estoque {

struct CabecalhoEntradaTransferencia {
    long unidadeDestino = 0;
    long origemId = 0;  // the exit whose transport data and totals the entry takes
    bool compra = true; // a sale becomes a purchase entry, anything else an other entry
    long centroCustoId = 0;
    long modeloNFId = 0;
    long serieNFId = 0;
    QString numeroNota; // the source's invoice number; empty without one
    QDate data;
    long naturezaId = 0;
    long pessoaId = 0; // the receiving unit, the exit's party
    QString pessoaNome;
    long compradorId = 0;
    bool consumidorFinal = false;
    long tipoLancamentoId = 0;
    double percentualComissao = 0;
    QString logradouro, numero, complemento, cep, telefone, pontoReferencia;
    long bairroId = 0;
    QString outrasInformacoes;
    QString numeroPedido;
    long grupoTabelaPrecoId = 0;
    bool notaManual = false;
    QString numeroNotaManual;
};

struct LinhaEntradaTransferencia {
    long produtoId = 0;
    long gradeId = 0;
    double quantidade = 0;
    double valorUnitario = 0;
    double valorOriginal = 0;
    double descontoCliente = 0;
    double descontoConcedido = 0;
    double aliquotaICMS = 0;
    double valorICMS = 0;
    double aliquotaIPI = 0;
    double valorIPI = 0;
    double baseICMS = 0;
    double baseIPI = 0;
    double baseICMSST = 0;
    double valorICMSST = 0;
    QString situacaoICMS;
    std::optional<long> moedaId;
    double cotacao = 0;
    QDate dataCotacao;
    double valorOutraMoeda = 0;
};

struct TituloEntradaTransferencia {
    QDate emissao;
    QDate vencimento;
    double valor = 0;
    QString numeroDocumento;
};

// Writes the entry inside the caller's database transaction; plTransacaoId receives its key.
// The first failing step ends it with its result, and the caller rolls everything back.
comum::Resultado gravarEntradaTransferencia(const CabecalhoEntradaTransferencia& c,
                                            const QList<LinhaEntradaTransferencia>& linhas,
                                            const QList<TituloEntradaTransferencia>& titulos, qint16 piPermissao,
                                            long& plTransacaoId);

// An entry of the party already holds that invoice number (the transaction form's own rule).
bool notaJaRecebida(const QString& psNumero, long plPessoaId);

} // namespace estoque
