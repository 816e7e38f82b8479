#pragma once
// The fiscal month of the tests: March 2024 at the head office (7) in São Paulo, with a
// client in São Paulo, one in Goiânia, a consumer, a supplier, three products, sales,
// a purchase entry, service sales and their invoice rows. Every row the fiscal files
// read is written here, so the tests of each file read the same month.
#include "platform/db/conexao.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

namespace fiscal::teste {

inline constexpr long kUnidade = 7;
inline constexpr long kSP = 1, kMG = 6, kGO = 17;
inline constexpr long kClienteSP = 100, kClienteGO = 101, kConsumidor = 102, kFornecedor = 103, kTomador = 104;
inline constexpr long kTransportador = 105;
inline constexpr long kParafuso = 1, kPorca = 2, kArruela = 3;
inline constexpr long kVendaSP = 1, kVendaGO = 2, kCompra = 3, kVendaConsumidor = 4, kVendaAbril = 5;
inline constexpr long kVendaOutraUnidade = 6, kServico1 = 11, kServico2 = 12, kServicoOutraUnidade = 13;
inline constexpr long kSerie55 = 20; // model 55, series 1

class MesFiscal {
public:
    explicit MesFiscal(db::Conexao& c) : c_(c) {}

    // Every row of the month.
    void preparar();
    // The service sales of the batch and the RPS (no goods lines).
    void prepararServicos();

    void sql(const QString& comando, const QVariantList& p = {});
    long linha(long transacao, long produto, double quantidade, double unitario, long natureza, double aliquota,
               double baseICMS, double aliquotaIPI = 0, double baseST = 0, double st = 0);
    void notaFiscal(long transacao, const QString& numero, bool cancelado = false, bool eletronica = true);
    void titulo(long transacao, double valor, const QDate& vencimento);
    // A sale to the São Paulo client saved by the transaction core as the form saves it
    // (header, then each product line with its taxes), then numbered as the NF-e
    // generation leaves it: its series and its invoice row. Answers its id; 0 on failure.
    long vendaPeloNucleo(const QDate& data, const QString& numeroNota,
                         const QList<QPair<long, double>>& produtosQuantidades);

    // A document of the month in the district's address (Rua Augusta), model 55 series 1.
    void transacao(long id, long tipo, long pessoa, const QDate& data, long bairro, long unidade = kUnidade);

    long natureza5102 = 0, natureza5405 = 0, natureza6102 = 0, natureza1102 = 0, natureza5933 = 0;

private:
    long natureza(const QString& codigo, const QString& descricao, long senso, const QString& abreviacao);
    void endereco(long pessoa, long tipo, long bairro, const QString& rua, const QString& numero,
                  const QString& complemento, const QString& cep, const QString& telefone);
    db::Conexao& c_;
};

} // namespace fiscal::teste
