#pragma once
// The catalogue of the services the company renders (Servico), their ISS rate per city
// (ServicoAliquota) and the warranty terms of the service documents (TermoGarantia).
#include "common/gravacao.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace contratos {

inline const QString kServicoRepetido = QStringLiteral("Registro já existe no banco de dados central.");

struct Servico {
    long id = 0; // 0: a new service
    QString codigo;
    QString descricao;
    long subGrupoId = 0;
    QString subGrupo;
    long unidadeId = 0;
    QString unidade;
    long naturezaId = 0;
    long centroCustoId = 0;
    long tipoServicoId = 0;
    double valor = 0;
    double comissao = 0;
    double iss = 0, pis = 0, cssl = 0, inss = 0, cofins = 0, irrf = 0;
    bool retencaoISS = false, retencaoINSS = false, retencaoPIS = false, retencaoIRRF = false;
    double impostos = 0; // approximate tax burden
};

// By id when above 0, else by the trimmed reference. A service without a unit of measure
// or a sub-group is not found.
std::optional<Servico> lerServico(long plId, const QString& psCodigo);

// Another service with the trimmed description or reference.
bool servicoRepetido(const Servico& s);

// Insert (with the next key, the unit, no old group) or update of every column but the key,
// the unit and the old group. Amounts and rates go with 2 decimals. Refused, naming the field,
// for a price, commission or rate below zero, and for a description or reference another service
// has, judged inside the write (two workstations cannot both pass).
comum::Resultado gravarServico(Servico& s, long plUnidade, qint16 piPermissao);
int excluirServico(long plId, qint16 piPermissao);

// The ISS rate of the sub-group's group; nullopt when the group has none stored.
std::optional<double> aliquotaISSGrupo(long plSubGrupoId);

struct AliquotaCidade {
    long id = 0;
    long cidadeId = 0;
    QString cidade;
    double aliquota = 0;
};
QList<AliquotaCidade> listarAliquotas(long plServicoId);
std::optional<AliquotaCidade> lerAliquota(long plId);
// Another rate of the same service and city.
bool aliquotaRepetida(long plServicoId, const AliquotaCidade& a);
// Refused for a rate below zero and for a city the service already has a rate for.
comum::Resultado gravarAliquota(long plServicoId, AliquotaCidade& a, long plUnidade, qint16 piPermissao);
int excluirAliquota(long plId, qint16 piPermissao);

inline constexpr int kTermosGarantia = 10;
// The ten lines of the first row (Null as empty); empty when the table has no row.
QStringList lerTermosGarantia();
// Every row gets the ten trimmed lines, blank as Null.
int gravarTermosGarantia(const QStringList& plsTermos, qint16 piPermissao);

} // namespace contratos
