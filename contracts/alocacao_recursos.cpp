#include "contracts/alocacao_recursos.h"

#include "calc/consultas.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/moldura_relatorio.h"

#include <QList>

namespace contratos {

namespace {

const QString ksTabelaAlocacao = QStringLiteral("RelatorioAlocacao");
constexpr double kLinhaAlocacao = 240;

QString horaAlocada(const QString& hhmm)
{
    const QString h = hhmm.trimmed();
    return h.size() == 4 ? h.left(2) + QLatin1Char(':') + h.mid(2) : QStringLiteral("__:__");
}

struct RecursoAlocado {
    long id;
    QString nome, email;
};

QList<RecursoAlocado> lerRecursos(long recurso)
{
    QString sql = QStringLiteral("SELECT DISTINCT p.PessoaID, p.Nome, p.Email FROM Pessoa p INNER JOIN "
                                 "Pessoa_ClassePessoa c ON c.PessoaID = p.PessoaID WHERE c.ClassePessoaID IN (3, 10)");
    QVariantList par;
    if (recurso > 0) {
        sql += QStringLiteral(" AND p.PessoaID = ?");
        par << qlonglong(recurso);
    }
    QList<RecursoAlocado> r;
    db::Recordset rs = calc::consultar(sql + QStringLiteral(" ORDER BY p.Nome, p.PessoaID"), par);
    for (; !rs.eof(); rs.moveNext())
        r.append({long(rs["PessoaID"].toLongLong()), rs["Nome"].toString(), rs["Email"].toString()});
    return r;
}

} // namespace

QString gfHorarioAtividade(const QString& psInicial, const QString& psFinal)
{
    return horaAlocada(psInicial) + QStringLiteral(" às ") + horaAlocada(psFinal);
}

LinhasRelatorio msImprimirAlocacao(long plRecursoId, qint16 piPermissao)
{
    const QList<RecursoAlocado> recursos = lerRecursos(plRecursoId);
    QList<QPair<long, QString>> projetos;
    {
        db::Recordset rs =
            calc::consultar(QStringLiteral("SELECT ProjetoID, Descricao FROM Projeto ORDER BY Descricao"));
        for (; !rs.eof(); rs.moveNext())
            projetos.append({long(rs["ProjetoID"].toLongLong()), rs["Descricao"].toString()});
    }
    const QString sqlAtividades = QStringLiteral(
        "SELECT DISTINCT a.Descricao AS Atividade, l.Descricao AS LocalAtividade, ca.DiaAula, ca.HoraAulaInicial, "
        "ca.HoraAulaFinal FROM ((Contrato c INNER JOIN ContratoAtividade ca ON ca.ContratoID = c.ContratoID) "
        "INNER JOIN Atividade a ON a.AtividadeID = ca.AtividadeID) LEFT JOIN Local l ON l.LocalID = ca.LocalID "
        "WHERE c.ProjetoID = ? AND ca.ProfessorID = ? ORDER BY a.Descricao, ca.DiaAula");
    const QStringList colunasAtividade{QStringLiteral("Atividade"), QStringLiteral("Local"),
                                       QStringLiteral("DiaSemana"), QStringLiteral("Horario")};
    return gfGerarLinhasContrato(
        ksTabelaAlocacao, piPermissao, {QStringLiteral("RelatorioAlocacaoID")}, [&](ConstrucaoTrabalho& t) {
            for (const RecursoAlocado& r : recursos) {
                if (t.inserir({QStringLiteral("Nome"), QStringLiteral("Email")}, {r.nome, r.email}) != kSqlExecutado)
                    return kSqlErro;
                for (const auto& [projeto, descricao] : projetos) {
                    if (t.inserir({QStringLiteral("Projeto")}, {descricao}) != kSqlExecutado) return kSqlErro;
                    db::Recordset rs = calc::consultar(sqlAtividades, {qlonglong(projeto), qlonglong(r.id)});
                    for (; !rs.eof(); rs.moveNext()) {
                        const QVariantList v{rs["Atividade"].toString(), rs["LocalAtividade"].toString(),
                                             gfMontarDiasSemana(long(rs["DiaAula"].toLongLong())),
                                             gfHorarioAtividade(rs["HoraAulaInicial"].toString(),
                                                                rs["HoraAulaFinal"].toString())};
                        if (t.inserir(colunasAtividade, v) != kSqlExecutado) return kSqlErro;
                    }
                }
                if (t.inserir({}, {}) != kSqlExecutado) return kSqlErro; // the separator
            }
            return kSqlExecutado;
        });
}

std::unique_ptr<report::Relatorio> gfCriarRptAR()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptAR");
    r->margens = QMarginsF(850, 850, 850, 850);
    const CabecalhoPadrao c = gfMontarCabecalhoPadrao(*r, ksTituloAlocacao);
    const double w = r->larguraUtil();
    report::Secao& d = r->detalhe();
    d.altura = kLinhaAlocacao;
    // Each kind of row fills only its own columns: a resource, a project, an activity or nothing.
    d.campo(QStringLiteral("Nome"), QRectF(0, 0, w * 0.5, kLinhaAlocacao), QStringLiteral("Nome")).comNegrito();
    d.campo(QStringLiteral("Email"), QRectF(w * 0.5, 0, w * 0.5, kLinhaAlocacao), QStringLiteral("Email"));
    d.campo(QStringLiteral("Projeto"), QRectF(300, 0, w - 300, kLinhaAlocacao), QStringLiteral("Projeto")).comNegrito();
    d.campo(QStringLiteral("Atividade"), QRectF(600, 0, 2900, kLinhaAlocacao), QStringLiteral("Atividade"));
    d.campo(QStringLiteral("DiaSemana"), QRectF(3550, 0, 2300, kLinhaAlocacao), QStringLiteral("DiaSemana"));
    d.campo(QStringLiteral("Horario"), QRectF(5900, 0, 1500, kLinhaAlocacao), QStringLiteral("Horario"));
    d.campo(QStringLiteral("Local"), QRectF(7450, 0, w - 7450, kLinhaAlocacao), QStringLiteral("Local"));
    Q_UNUSED(c);
    return r;
}

} // namespace contratos
