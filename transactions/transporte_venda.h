#pragma once
// Transport and summary of a stored transaction: the columns of its header that the transport
// screen shows and saves, the volumes and weights of its items, the party's default carrier,
// the transaction's total from the summary's figures and its one delivery list.
#include "common/gravacao.h"

#include <QString>
#include <optional>

namespace transacoes {

struct ResumoTransacao {
    long transacaoId = 0;
    long transportadorId = 0; // 0: none
    QString transportadorNome, transportadorCpfCnpj;
    long modalidadeFreteId = 0;
    QString modalidadeTexto; // "0 - Por conta do emitente"
    QString placa, ufPlaca;  // in capitals
    QString quantidade, especie, marca, numeroVolume, pesoBruto, pesoLiquido;
    double percentualImpostos = 0, valorImpostos = 0;
    long ufEmbarqueId = 0;
    QString ufEmbarqueNome, localEmbarque;
    double pis = 0, cofins = 0, baseIIe = 0, iie = 0, despesasAduaneiras = 0, iof = 0;
    // Empty when the column is Null.
    std::optional<double> totalProdutos, baseICMS, valorICMS, baseICMSST, valorICMSST, frete, seguro, outrasDespesas,
        totalIPI, icmsZFM, desconto, totalTransacao;
    double totalServicos = 0;
    QString infFisco; // a stored "." is empty
};

// The transaction's header as the screen shows it; nothing when it does not exist.
std::optional<ResumoTransacao> mfObterResumoTransacao(long plTransacaoId);
// Writes the screen's columns on the header with the transaction form's permission, no
// message of its own on success. Freight, insurance or other charges that differ from what
// the lines carry are spread over the lines, and the header's totals follow them, in the
// same database transaction; any failure answers "Erro na gravação do registro.".
comum::Resultado msAlterarResumo(const ResumoTransacao& r, qint16 piPermissao);

struct Transportador {
    long id = 0; // 0: the party names none
    QString nome, cpfCnpj;
};
// The carrier of the party's commercial profile; nothing without a profile.
std::optional<Transportador> msObterTranspotadoraPadrao(long plPessoaId);
// The carrier has a commercial address (type 2).
bool transportadorComEndereco(long plTransportadorId);

struct VolumesTransporte {
    double quantidade = 0;
    double pesoBruto = 0, pesoLiquido = 0;
    QString especie, marca;
};
// The items' volumes: per product its summed quantity over its package quantity (a product
// without a package quantity counts each unit as a volume), the weights by those volumes; one
// species and one brand, or "Diversos".
VolumesTransporte msPreenderDadosTransporte(long plTransacaoId);

struct ComponentesResumo {
    double produtos = 0, frete = 0, seguro = 0, outrasDespesas = 0, ipi = 0, icmsST = 0, iie = 0, servicos = 0,
           icmsZFM = 0, desconto = 0;
};
// Products + freight + insurance + other expenses + IPI + ICMS-ST + I.I./I.E. + services
// − free-zone ICMS − discount, to the cent.
double mfCalcularTotalTransacao(const ComponentesResumo& c);

// A delivery list already holds the transaction.
bool mfRomaneioGerado(long plTransacaoId);

enum class ResultadoRomaneio { Gerado,
                               JaExiste, // a transaction has one delivery list, never two
                               Falhou };
struct [[nodiscard]] GravacaoRomaneio : comum::Resultado {
    ResultadoRomaneio situacao = ResultadoRomaneio::Falhou;
};
// The transaction's delivery list, open (29), in one database transaction; its key in
// plRomaneioId, or the key of the list it has already (JaExiste). Generated, the note is
// "Gravação efetuada com êxito."; a failed statement has said why, an unexpected error comes
// with its description.
GravacaoRomaneio msInserirRomaneio(long plTransacaoId, qint16 piPermissao, long& plRomaneioId);

} // namespace transacoes
