#pragma once
// The nature of operation (Natureza) as its register edits it: the state of the
// register's first tab, and its load, save and delete, with no screen.
#include "common/gravacao.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace transacoes {

// Kinds (TipoNatureza) the register offers; 3 is never written.
inline constexpr int kNaturezaVendas = 1;
inline constexpr int kNaturezaServicos = 2;
inline constexpr int kNaturezaOutrasSaidas = 4;
inline constexpr int kNaturezaCompras = 5;
inline constexpr int kNaturezaOutrasEntradas = 6;
inline constexpr int kNaturezaDevolucaoCompras = 7;
inline constexpr int kNaturezaDevolucaoVendas = 8;

// Directions (SensoID).
inline constexpr int kSensoEntrada = 1; // "Entrada / Despesa"
inline constexpr int kSensoSaida = 2;   // "Saída / Receita"
inline constexpr int kSensoFiscal = 3;  // "Fiscal / Não Financeiro"

struct Natureza {
    long naturezaID = 0; // 0: a new nature
    QString descricao;
    QString abreviacao;
    QString codigo; // CFOP as typed ("5.102")
    QString classificacao;
    // The chosen kind option; a stored 0 or 3 loads as it is and is saved as 8.
    int tipoNatureza = kNaturezaVendas;
    int sensoID = kSensoSaida;
    // Rows chosen in the lists; none: Null.
    std::optional<long> planoContaID;
    std::optional<long> historicoID;
    std::optional<long> tributacaoPISID;
    std::optional<long> tributacaoCOFINSID;
    std::optional<long> tributacaoIPIID; // 0 is a code of its own ("I00")
    std::optional<long> tributacaoIPIEnqID;
    double descontoBasePIS = 0;
    double descontoBaseCOFINS = 0;
    double pisAliquota = 0;
    double cofinsAliquota = 0;
    double snAliquotaTotal = 0;
    double snAliquotaICMS = 0;
    // The boxes of the frame "Controle do Sistema".
    bool influenciaEstoque = true;
    bool frenteCaixa = false;
    bool controleEstoqueTerceiro = false;
    bool controleIndTerceiro = false;
    bool naoCalcularIcmsSt = false; // ticked stores CalculaIcmsST 0
    bool areaLivreComercio = false;
    bool leiTransparenciaFiscal = false;
    // "Isentas/Não Tributadas" (2) rather than "Outras" (3).
    bool icmsIsento = false;
    bool ipiIsento = false;
    bool gerarFCI = true; // "1 - SIM" (1), else "2 - NÃO" (2)
};

// Column values of the choices.
int valorTipoNatureza(int piTipoEscolhido);
inline int valorCalculaIcmsST(const Natureza& n) { return n.naoCalcularIcmsSt ? 0 : 1; }
inline int valorTributacaoSem(bool pbIsento) { return pbIsento ? 2 : 3; }
inline int valorGerarFCI(const Natureza& n) { return n.gerarFCI ? 1 : 2; }

// Direction rules of the register: the kinds a direction enables and the one it selects.
QList<int> tiposNaturezaDoSenso(int piSenso);
int tipoNaturezaPadrao(int piSenso);
// SensoPlanoID of the accounts the account list offers for a direction and kind.
int sensoPlanoContaLista(int piSenso, int piTipo);
// SensoPlanoID an account from the chart picker must have for the direction.
int sensoPlanoContaEscolha(int piSenso);

// The description of the chart account with that key and SensoPlanoID; nullopt when
// the chart has no such account for that direction.
std::optional<QString> lerPlanoConta(long plPlanoContaID, int piSensoPlano);

// The nature with that key, as stored; nullopt when there is none.
std::optional<Natureza> lerNatureza(long plNaturezaID);

// Another nature (not plExceto; 0: none) holding the trimmed code, in any unit.
bool codigoNaturezaDuplicado(const QString& psCodigo, long plExceto);

// FrenteCaixa = 0 on every nature.
int msLimparNaturezaFrenteCaixa(qint16 piPermissao);
// A new row with a fresh key (put into n.naturezaID) in the current operating unit.
int inserirNatureza(Natureza& n, qint16 piPermissao);
// Every column but the unit and the key.
int alterarNatureza(const Natureza& n, qint16 piPermissao);

// The save of the register in one transaction: when the nature is the counter-sale
// one, the flag first leaves every other nature; then the update (key held) or the
// insert. A failure rolls everything back, answers "Erro na gravação do registro."
// and leaves a new nature's key at 0.
comum::Resultado gravarNatureza(Natureza& n, qint16 piPermissao);
// Deletes the row; the database refuses a nature still in use, and the write
// routine shows its message. "Exclusão efetuada com êxito." on success.
int excluirNatureza(long plNaturezaID, qint16 piPermissao);

} // namespace transacoes
