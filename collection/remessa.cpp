#include "collection/remessa.h"

#include "calc/consultas.h"
#include "collection/arquivo_remessa.h"
#include "collection/bancos_cobranca.h"
#include "collection/codigos_boleto.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/log_sistema.h"
#include "parties/valores_parametro.h"
#include "platform/db/recordset.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace cobranca {

namespace {

QString textoRemessa(const db::Valor& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

QString soDigitosRemessa(const QString& s)
{
    QString d;
    for (QChar c : s)
        if (c.isDigit()) d += c;
    return d;
}

// The slip as it was printed: its portfolio, nosso número, amounts and payer.
TituloCnab lerTituloCnab(long titulo, const DadosContaRemessa& conta, bool& outroBanco)
{
    outroBanco = false;
    TituloCnab t;
    t.lancamentoID = titulo;
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT L.NossoNumero, K.Codigo, K.BancoID, L.ValorOriginal, L.DataVencimento, L.DataEmissao, "
                       "K.TaxaMulta, K.TaxaJurosDia, K.Aceite, P.Nome, P.TipoPessoaID, P.CpfCnpj, L.PessoaID FROM "
                       "(Lancamento L INNER JOIN Pessoa P ON P.PessoaID = L.PessoaID) LEFT JOIN CarteiraCobranca K ON "
                       "K.CarteiraCobrancaID = L.CarteiraCobrancaID WHERE L.LancamentoID = ?"),
        {qlonglong(titulo)});
    if (rs.eof()) return t;
    t.nossoNumero = textoRemessa(rs.campo(0));
    t.carteira = textoRemessa(rs.campo(1));
    outroBanco = !t.carteira.isEmpty() && long(rs.campo(2).toLongLong()) != conta.bancoID;
    const double valor = rs.campo(3).toDouble();
    t.centavos = gfCentavos(valor);
    t.vencimento = rs.campo(4).toDate();
    t.emissao = rs.campo(5).toDate();
    t.taxaMulta = rs.campo(6).toDouble();
    t.jurosDiaCentavos = gfCentavos(valor * rs.campo(7).toDouble() / 100);
    t.aceite = rs.campo(8).toBool();
    t.sacado = textoRemessa(rs.campo(9));
    t.tipoPessoa = rs.campo(10).toInt();
    t.documento = soDigitosRemessa(textoRemessa(rs.campo(11)));
    const qlonglong pessoa = rs.campo(12).toLongLong();
    rs.fechar();
    if (!t.nossoNumero.isEmpty() && !t.carteira.isEmpty() && !outroBanco)
        t.digitoNossoNumero =
            gfDigitoNossoNumero(conta.numeroBanco, t.carteira, conta.agencia, conta.conta, t.nossoNumero);
    db::Recordset e = calc::consultar(
        QStringLiteral("SELECT E.Logradouro, E.Numero, E.Complemento, E.Cep, B.Descricao, C.Descricao, U.UF FROM "
                       "((PessoaEndereco E LEFT JOIN Bairro B ON B.BairroID = E.BairroID) LEFT JOIN Cidade C ON "
                       "C.CidadeID = B.CidadeID) LEFT JOIN Estado U ON U.EstadoID = C.EstadoID WHERE E.PessoaID = ? "
                       "AND E.TipoEnderecoID = 3"),
        {pessoa});
    if (e.eof()) return t;
    t.logradouro = textoRemessa(e.campo(0));
    t.numeroEndereco = textoRemessa(e.campo(1));
    t.complemento = textoRemessa(e.campo(2));
    t.cep = soDigitosRemessa(textoRemessa(e.campo(3)));
    t.bairro = textoRemessa(e.campo(4));
    t.cidade = textoRemessa(e.campo(5));
    t.uf = textoRemessa(e.campo(6));
    return t;
}

} // namespace

DadosContaRemessa gfLerContaRemessa(long plContaMovimentoID)
{
    DadosContaRemessa d;
    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT C.PessoaID, P.Nome, C.Agencia, C.DigitoAgencia, C.Numero, C.DigitoConta, "
                            "C.CdEmpresaBanco, M.Descricao, C.ModeloRemessaID, P.Codigo FROM (ContaMovimento C INNER "
                            "JOIN Pessoa P ON P.PessoaID = C.PessoaID) LEFT JOIN ModeloRemessa M ON M.ModeloRemessaID "
                            "= C.ModeloRemessaID WHERE C.ContaMovimentoID = ?"),
                        {qlonglong(plContaMovimentoID)});
    if (rs.eof()) return d;
    auto texto = [&rs](int i) { return textoRemessa(rs.campo(i)); };
    d.bancoID = long(rs.campo(0).toLongLong());
    d.banco = texto(1).toUpper();
    d.agencia = texto(2);
    d.digitoAgencia = texto(3);
    d.conta = texto(4);
    d.digitoConta = texto(5);
    d.codigoEmpresa = texto(6);
    d.modeloRemessa = texto(7);
    d.modeloRemessaID = long(rs.campo(8).toLongLong());
    d.numeroBanco = texto(9);
    return d;
}

QList<TituloRemessa> gfListarTitulosRemessa(long plContaMovimentoID, const QDate& pdInicial, const QDate& pdFinal)
{
    QList<TituloRemessa> l;
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT L.LancamentoID, P.Nome, P.CpfCnpj, P.TipoPessoaID, L.DataEmissao, L.DataVencimento, "
                       "L.ValorOriginal FROM ((Lancamento L INNER JOIN Pessoa P ON P.PessoaID = L.PessoaID) INNER "
                       "JOIN CarteiraCobranca K ON K.CarteiraCobrancaID = L.CarteiraCobrancaID) INNER JOIN "
                       "ContaMovimento C ON C.PessoaID = K.BancoID WHERE C.ContaMovimentoID = ? AND "
                       "L.SensoLancamentoID = 1 AND L.TipoContaAcerto IS NULL AND L.TipoLancamentoID = 3 AND "
                       "L.SituacaoID IN (3, 5) AND L.UnidadeOperacionalID = ? AND L.DataVencimento >= ? AND "
                       "L.DataVencimento <= ? ORDER BY L.DataVencimento"),
        {qlonglong(plContaMovimentoID), qlonglong(calc::unidadeAtual()), pdInicial.toString(Qt::ISODate),
         pdFinal.toString(Qt::ISODate)});
    for (; !rs.eof(); rs.moveNext()) {
        TituloRemessa t;
        t.lancamentoID = long(rs.campo(0).toLongLong());
        t.cliente = rs.campo(1).toString().toUpper();
        t.cpfCnpj = gfFormatarCpfCnpj(rs.campo(2).toString(), rs.campo(3).toInt());
        t.emissao = rs.campo(4).toDate();
        t.vencimento = rs.campo(5).toDate();
        t.valor = rs.campo(6).toDouble();
        l << t;
    }
    return l;
}

QString gfConsistirContaRemessa(const DadosContaRemessa& d)
{
    if (!gfBancoComRemessa(d.numeroBanco))
        return QStringLiteral("O banco %1 não tem arquivo remessa: o sistema gera o arquivo dos bancos %2.")
            .arg(d.banco, gfNumerosBancosComRemessa());
    if (d.modeloRemessaID <= 0)
        return QStringLiteral("A conta não tem modelo de arquivo remessa: escolha-o no cadastro da conta.");
    if (d.modeloRemessaID != kModeloCnab400)
        return QStringLiteral("O sistema não gera o modelo \"%1\": escolha o modelo CNAB 400 no cadastro da conta.")
            .arg(d.modeloRemessa);
    if (gfBancoCobranca(d.numeroBanco)->remessaExigeCodigoEmpresa && d.codigoEmpresa.isEmpty())
        return QStringLiteral("A conta não tem o Código da Empresa no Banco.");
    return {};
}

QMap<long, long> gfTitulosJaEnviados(const QList<long>& plTitulos)
{
    QMap<long, long> l;
    for (long id : plTitulos) {
        db::Recordset rs = calc::consultar(
            QStringLiteral("SELECT NumeroRemessa FROM Lancamento WHERE LancamentoID = ? AND NumeroRemessa IS NOT NULL"),
            {qlonglong(id)});
        if (!rs.eof()) l.insert(id, long(rs.campo(0).toLongLong()));
    }
    return l;
}

namespace {

QString listaTitulos(const QList<long>& l)
{
    QStringList n;
    for (long id : l) n << QString::number(id);
    return n.join(QStringLiteral(", "));
}

const QString kTelaRemessa = QStringLiteral("Geração do Arquivo Remessa");
const QString kAcaoRemessa = QStringLiteral("REMESSA");

QString marcaIdentidade(const QString& identidade) { return QStringLiteral("IDENTIDADE ") + identidade; }

// The claim of each title is an audit row of the export that carries its identity: a rolled-back
// export leaves none, and the newest names the remittance that holds the title now.
int gravarReivindicacao(const TituloCnab& t, long numero, long conta, const QString& arquivo, const QString& identidade)
{
    return gfGravarLogSistema(kTelaRemessa, kAcaoRemessa, t.vencimento, t.lancamentoID, double(t.centavos) / 100,
                              QStringLiteral("Remessa nº %1 da conta %2, %3, arquivo %4")
                                  .arg(numero)
                                  .arg(conta)
                                  .arg(marcaIdentidade(identidade), QFileInfo(arquivo).fileName()));
}

// Held by another workstation's open export, the account waits here until that export ends.
int travarConta(long conta, qint16 permissao)
{
    return gfExecutarSQL(QStringLiteral(
                             "UPDATE ContaMovimento SET NumeroRemessa = NumeroRemessa WHERE ContaMovimentoID = ?"),
                         permissao, false, {qlonglong(conta)});
}

bool tituloComRemessa(long id, long numero)
{
    db::Recordset t =
        calc::consultar(QStringLiteral(
                            "SELECT LancamentoID FROM Lancamento WHERE LancamentoID = ? AND NumeroRemessa = ?"),
                        {qlonglong(id), qlonglong(numero)});
    return !t.eof();
}

enum class Juizo { NaoGravada, Gravada, Reenviada };

struct JuizoPendente {
    Juizo juizo = Juizo::NaoGravada;
    QList<long> reenviados, soNeste;
};

// A file of an older version, without its claim's identity: its titles and the account's number.
Juizo julgarSemIdentidade(const RemessaPendente& pend)
{
    db::Recordset c =
        calc::consultar(QStringLiteral("SELECT NumeroRemessa FROM ContaMovimento WHERE ContaMovimentoID = ?"),
                        {qlonglong(pend.conta)});
    bool gravada = !c.eof() && c.campo(0).toLongLong() >= pend.numero && !pend.titulos.isEmpty();
    c.fechar();
    for (long id : pend.titulos) gravada = gravada && tituloComRemessa(id, pend.numero);
    return gravada ? Juizo::Gravada : Juizo::NaoGravada;
}

// Committed when its titles' claim rows carry its identity; still whole when each title's newest
// claim is its own. Another export's marks, even of the same number, confirm nothing.
JuizoPendente julgarPendente(const RemessaPendente& pend)
{
    JuizoPendente j;
    if (pend.identidade.isEmpty()) {
        j.juizo = julgarSemIdentidade(pend);
        return j;
    }
    const QString marca = marcaIdentidade(pend.identidade);
    bool gravada = false;
    for (long id : pend.titulos) {
        db::Recordset rs = calc::consultar(QStringLiteral("SELECT Observacao FROM LogSistema WHERE IdLancamento = ? "
                                                          "AND AcaoUsuario = ? ORDER BY LogSistemaId DESC"),
                                           {qlonglong(id), kAcaoRemessa});
        bool ultimaNossa = false;
        for (bool ultima = true; !rs.eof(); rs.moveNext(), ultima = false) {
            if (!rs.campo(0).toString().contains(marca)) continue;
            gravada = true;
            ultimaNossa = ultima;
            break;
        }
        rs.fechar();
        (ultimaNossa && tituloComRemessa(id, pend.numero) ? j.soNeste : j.reenviados) << id;
    }
    j.juizo = !gravada ? Juizo::NaoGravada : j.reenviados.isEmpty() ? Juizo::Gravada : Juizo::Reenviada;
    return j;
}

QString avisoReenviada(const RemessaPendente& pend, const JuizoPendente& j, const QString& novo, const QString& erro)
{
    QString aviso = QStringLiteral("O arquivo da remessa nº %1, que não tinha sido concluído, não foi enviado: os "
                                   "títulos %2 foram enviados ao banco em outra remessa depois dele.")
                        .arg(pend.numero)
                        .arg(listaTitulos(j.reenviados));
    aviso += novo.isEmpty() ? QStringLiteral(" Ele continua em %1 (%2).").arg(pend.pendente, erro)
                            : QStringLiteral(" Ele foi separado em %1.").arg(novo);
    if (!j.soNeste.isEmpty())
        aviso += QStringLiteral(" Os títulos %1 só estavam nele: envie-os novamente.").arg(listaTitulos(j.soNeste));
    return aviso;
}

// Runs inside the export's write transaction, with the accounts of the folder's pending files
// held (travarConta): an export still inside its own transaction is waited for, never judged.
// A committed file is published, one whose transaction never committed removed, and one whose
// titles went again in another remittance set aside; each says so.
QStringList concluirPendentes(const QString& pasta, const QList<long>& contasTravadas)
{
    QStringList avisos;
    for (const RemessaPendente& pend : gfRemessasPendentes(pasta)) {
        if (!contasTravadas.contains(pend.conta)) continue; // written after the list was taken
        const JuizoPendente j = julgarPendente(pend);
        QString erro;
        if (j.juizo == Juizo::NaoGravada) {
            QFile::remove(pend.pendente);
        } else if (j.juizo == Juizo::Reenviada) {
            const QString separado = gfSepararRemessaReenviada(pend.pendente, pend.destino, pend.numero, erro);
            avisos << avisoReenviada(pend, j, separado, erro);
        } else {
            const QString destino = gfPublicarRemessa(pend.pendente, pend.destino, pend.numero, QString(), erro);
            avisos << (destino.isEmpty() ? QStringLiteral("O arquivo da remessa nº %1 continua em %2: %3")
                                               .arg(pend.numero)
                                               .arg(pend.pendente, erro)
                                         : QStringLiteral("O arquivo da remessa nº %1, que não tinha sido concluído, "
                                                          "foi gravado em %2.")
                                               .arg(pend.numero)
                                               .arg(destino));
        }
    }
    return avisos;
}

// The folder's pending files' accounts and ours, in one order for every workstation.
QList<long> contasATravar(const QString& pasta, long conta)
{
    QList<long> contas{conta};
    for (const RemessaPendente& pend : gfRemessasPendentes(pasta))
        if (!contas.contains(pend.conta)) contas << pend.conta;
    std::sort(contas.begin(), contas.end());
    return contas;
}

} // namespace

comum::Resultado gfGravarRemessa(const PedidoRemessa& p, qint16 piPermissao, QList<long>* plDeixados,
                                 QStringList* plAvisos)
{
    if (plDeixados) plDeixados->clear();
    if (plAvisos) plAvisos->clear();
    const DadosContaRemessa conta = gfLerContaRemessa(p.contaID);
    const QString erroConta = gfConsistirContaRemessa(conta);
    if (!erroConta.isEmpty()) return comum::Resultado::emCaixa(erroConta, comum::Caixa::Aviso);
    if (!gfCarteirasRemessa(conta.numeroBanco).contains(p.carteira))
        return comum::Resultado::emCaixa(QStringLiteral("A carteira \"%1\" não é do banco %2.")
                                             .arg(p.carteira, conta.numeroBanco),
                                         comum::Caixa::Aviso);
    RemessaCnab r;
    r.conta.banco = conta.numeroBanco;
    r.conta.agencia = conta.agencia;
    r.conta.digitoAgencia = conta.digitoAgencia;
    r.conta.conta = conta.conta;
    r.conta.digitoConta = conta.digitoConta;
    const QString erroNumeros = gfNormalizarContaCnab(r.conta);
    if (!erroNumeros.isEmpty()) return comum::Resultado::emCaixa(erroNumeros, comum::Caixa::Aviso);
    // The nosso número's digit is worked out from the account's digits, as the slip printed it.
    DadosContaRemessa contaDigitos = conta;
    contaDigitos.agencia = r.conta.agencia;
    contaDigitos.conta = r.conta.conta;
    // The code as the bank gave it, only its punctuation dropped: anything else is refused, not cut.
    r.conta.codigoEmpresa = conta.codigoEmpresa;
    r.conta.codigoEmpresa.remove(QRegularExpression(QStringLiteral("[.\\-/ ]")));
    db::Recordset ced = calc::consultar(QStringLiteral("SELECT Nome, CpfCnpj FROM Pessoa WHERE PessoaID = ?"),
                                        {qlonglong(calc::unidadeAtual())});
    if (!ced.eof()) {
        r.conta.nomeEmpresa = textoRemessa(ced.campo(0));
        r.conta.cnpjEmpresa = soDigitosRemessa(textoRemessa(ced.campo(1)));
    }
    ced.fechar();
    r.instrucao1 = p.instrucao1.trimmed();
    r.instrucao2 = p.instrucao2.trimmed();
    r.gravacao = gdtDataTrabalho;
    for (long id : p.titulos) {
        bool outroBanco = false;
        r.titulos << lerTituloCnab(id, contaDigitos, outroBanco);
        const TituloCnab& t = r.titulos.last();
        if (outroBanco)
            return comum::Resultado::emCaixa(QStringLiteral("Título %1 (%2): a carteira \"%3\" não é do banco %4.")
                                                 .arg(QString::number(id), t.sacado, t.carteira, conta.numeroBanco),
                                             comum::Caixa::Aviso);
        if (!t.carteira.isEmpty() && t.carteira != p.carteira)
            return comum::Resultado::emCaixa(QStringLiteral("Título %1 (%2): foi emitido na carteira \"%3\", não na "
                                                            "carteira \"%4\".")
                                                 .arg(QString::number(id), t.sacado, t.carteira, p.carteira),
                                             comum::Caixa::Aviso);
    }
    // Every title is checked before the transaction opens: a refusal writes nothing.
    r.numeroRemessa = 1;
    const ArquivoCnab prova = gfMontarRemessaCnab400(r);
    if (!prova.ok()) return comum::Resultado::emCaixa(prova.erro, comum::Caixa::Aviso);

    const QString pasta = QFileInfo(p.arquivo).absolutePath();
    const QString identidade = gfNovaIdentidadeRemessa();
    const QList<TituloCnab> listados = r.titulos;
    QStringList avisos;
    QList<long> deixados;
    QString pendente;
    QByteArray conteudo;
    const comum::Resultado gravado = comum::gravarEmTransacao([&]() -> comum::Resultado {
        // The folder's pending files are judged here, under the write lock, before our claim.
        const QList<long> contas = contasATravar(pasta, p.contaID);
        for (long c : contas)
            if (travarConta(c, piPermissao) != kSqlExecutado) return comum::Resultado::falha(comum::kErroGravacao);
        avisos = concluirPendentes(pasta, contas);
        // The number and the titles are taken here, where a second workstation waits for us.
        db::Recordset rs =
            calc::consultar(QStringLiteral("SELECT NumeroRemessa FROM ContaMovimento WHERE ContaMovimentoID = ?"),
                            {qlonglong(p.contaID)});
        r.numeroRemessa = rs.eof() ? 1 : long(rs.campo(0).toLongLong()) + 1;
        rs.fechar();
        int s = gfExecutarSQL(QStringLiteral("UPDATE ContaMovimento SET NumeroRemessa = ? WHERE ContaMovimentoID = ?"),
                              piPermissao, false, {qlonglong(r.numeroRemessa), qlonglong(p.contaID)});
        deixados.clear();
        r.titulos.clear();
        for (const TituloCnab& t : listados) {
            if (s != kSqlExecutado) break;
            db::Recordset atual =
                calc::consultar(QStringLiteral("SELECT NumeroRemessa FROM Lancamento WHERE LancamentoID = ?"),
                                {qlonglong(t.lancamentoID)});
            const QVariant visto = atual.eof() || atual.campo(0).isNull() ? QVariant() : atual.campo(0).toLongLong();
            atual.fechar();
            const bool livre =
                visto.isNull()
                || (p.reenviar.contains(t.lancamentoID) && p.reenviar.value(t.lancamentoID) == visto.toLongLong());
            if (!livre) {
                deixados << t.lancamentoID;
                continue;
            }
            s = gfExecutarSQL(visto.isNull()
                                  ? QStringLiteral("UPDATE Lancamento SET NumeroRemessa = ?, DataRemessa = ? "
                                                   "WHERE LancamentoID = ? AND NumeroRemessa IS NULL")
                                  : QStringLiteral("UPDATE Lancamento SET NumeroRemessa = ?, DataRemessa = ? "
                                                   "WHERE LancamentoID = ? AND NumeroRemessa = ?"),
                              piPermissao, false,
                              visto.isNull() ? QVariantList{qlonglong(r.numeroRemessa), pessoas::dataTrabalho(),
                                                            qlonglong(t.lancamentoID)}
                                             : QVariantList{qlonglong(r.numeroRemessa), pessoas::dataTrabalho(),
                                                            qlonglong(t.lancamentoID), visto});
            if (s == kSqlExecutado) s = gravarReivindicacao(t, r.numeroRemessa, p.contaID, p.arquivo, identidade);
            r.titulos << t;
        }
        if (s != kSqlExecutado) return comum::Resultado::falha(comum::kErroGravacao);
        if (r.titulos.isEmpty()) {
            QStringList texto = avisos;
            texto << QStringLiteral("Os títulos %1 já foram enviados ao banco em outra remessa: nenhum arquivo foi "
                                    "gerado.")
                         .arg(listaTitulos(deixados));
            return comum::Resultado::emCaixa(texto.join(QLatin1Char(' ')), comum::Caixa::Aviso);
        }
        const ArquivoCnab a = gfMontarRemessaCnab400(r);
        if (!a.ok()) return comum::Resultado::emCaixa(a.erro, comum::Caixa::Aviso);
        // Written before the commit under a name no reader takes; it becomes the file after it.
        pendente = gfNomePendenteRemessa(p.arquivo, p.contaID, r.numeroRemessa, identidade);
        conteudo = a.conteudo;
        QString erro;
        if (!gfGravarPendenteRemessa(pendente, a.conteudo, erro)) {
            pendente.clear();
            const QString motivo = QStringLiteral("O arquivo %1 não pôde ser gravado: %2").arg(p.arquivo, erro);
            return comum::Resultado::emCaixa(motivo, comum::Caixa::Erro);
        }
        return comum::Resultado::sucesso();
    });
    if (plAvisos) *plAvisos = avisos;
    if (!gravado.ok) {
        if (!pendente.isEmpty()) QFile::remove(pendente);
        if (gravado.mensagem.startsWith(avisos.join(QLatin1Char(' ')))) return gravado;
        // A failure after the sweep still tells what the sweep did to the folder.
        comum::Resultado falha = gravado;
        falha.mensagem = (QStringList(avisos) << gravado.mensagem).join(QLatin1Char(' '));
        if (falha.caixa == comum::Caixa::Nenhuma) falha.caixa = comum::Caixa::Aviso;
        return falha;
    }
    if (plDeixados) *plDeixados = deixados;
    // Published under the write lock too, so that another export's sweep and we never both take it.
    QString erro;
    QString destino;
    const comum::Resultado publicado = comum::gravarEmTransacao([&]() -> comum::Resultado {
        if (travarConta(p.contaID, piPermissao) != kSqlExecutado) return comum::Resultado::falha(erro);
        destino = gfPublicarRemessa(pendente, p.arquivo, r.numeroRemessa, p.substituir, erro);
        // Found committed by another workstation's export, which published it first.
        if (destino.isEmpty() && !QFileInfo::exists(pendente))
            destino = gfLocalizarRemessaPublicada(p.arquivo, r.numeroRemessa, conteudo);
        return comum::Resultado::sucesso();
    });
    if (!publicado.ok && erro.isEmpty())
        erro = publicado.detalhe.isEmpty() ? QStringLiteral("a gravação no banco de dados falhou") : publicado.detalhe;
    QStringList nota = avisos;
    if (destino.isEmpty()) {
        nota << QStringLiteral("Remessa nº %1 gravada, mas o arquivo ficou em %2 (%3): a próxima exportação para "
                               "esta pasta o conclui.")
                    .arg(r.numeroRemessa)
                    .arg(pendente, erro);
        if (plAvisos) *plAvisos << nota.last();
    } else
        nota << QStringLiteral("Arquivo remessa %1 gerado com %2 título(s), remessa nº %3.")
                    .arg(destino)
                    .arg(r.titulos.size())
                    .arg(r.numeroRemessa);
    if (!deixados.isEmpty())
        nota << QStringLiteral("Os títulos %1 já foram enviados em outra remessa e ficaram fora do arquivo.")
                    .arg(listaTitulos(deixados));
    return comum::Resultado::sucesso(nota.join(QLatin1Char(' ')));
}

} // namespace cobranca
