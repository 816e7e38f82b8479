#include "nfe/geracao.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "common/gravacao.h"
#include "common/nulos.h"
#include "common/relogio.h"
#include "nfe/conferencia_totais.h"
#include "nfe/formatacao_xml.h"
#include "nfe/gravacao_xml.h"
#include "nfe/numeracao.h"
#include "nfe/registro_nfe.h"
#include "platform/arquivos/caminhos.h"
#include "platform/db/conexao.h"
#include "platform/nfe/servico/certificados.h"
#include "platform/segredos/instalacao.h"
#include "common/log_sistema.h"
#include "transactions/tipos_venda.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <utility>

namespace nfe {

namespace {

FabricaServicoNFe fabricaDefinida;
SorteioCodigoNFe sorteioDefinido;

const QString kTituloJanela = QStringLiteral("Gerando e Validando Arquivo");

// "Erro número ..., Descrição: ..." of a failure inside the run.
void mostrarFalha(const std::exception& e, ObservadorGeracao& obs)
{
    int numero = 0;
    QString descricao = QString::fromUtf8(e.what());
    if (const auto* bd = dynamic_cast<const db::ErroBD*>(&e)) {
        numero = bd->codigoNativo();
        descricao = bd->descricao();
    } else if (const auto* g = dynamic_cast<const ErroGeracao*>(&e)) {
        descricao = g->descricao();
    }
    obs.mostrarErro(QStringLiteral("Erro número ") + QString::number(numero) + QStringLiteral(", Descrição: ")
                    + descricao);
}

// A clash on the NF-e number index: another workstation recorded the number first.
constexpr int kSqlNumeroNFeTomado = 2;
// Runs again with a fresh number after a clash, at most this many times in all.
constexpr int kRodadasPorNumero = 3;

// The run's window while its write transaction is open: the steps and texts go through at
// once, the error boxes wait until the transaction has ended.
class ObservadorAdiado : public ObservadorGeracao {
public:
    explicit ObservadorAdiado(ObservadorGeracao& janela) : janela_(janela) {}
    void mostrarPasso(int passo, bool sucesso) override { janela_.mostrarPasso(passo, sucesso); }
    void definirRetorno(const QString& texto) override { janela_.definirRetorno(texto); }
    void acrescentarRetorno(const QString& texto, bool vermelho) override
    {
        janela_.acrescentarRetorno(texto, vermelho);
    }
    void definirChave(const QString& digitos) override { janela_.definirChave(digitos); }
    void definirNumero(const QString& numero) override { janela_.definirNumero(numero); }
    void mostrarErro(const QString& texto) override { erros_ << texto; }
    void mostrarAdiados()
    {
        const QStringList erros = std::exchange(erros_, {});
        for (const QString& e : erros) janela_.mostrarErro(e);
    }

private:
    ObservadorGeracao& janela_;
    QStringList erros_;
};

// The state words of the invoice rows a new file may not replace.
QString situacaoQueImpede(long transacaoID)
{
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT SituacaoID, Cancelado FROM NotaFiscal WHERE TransacaoID = ?"),
                                       {qlonglong(transacaoID)});
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.campo(1).toBool()) return QStringLiteral("cancelada");
        if (QString palavra = transacoes::palavraSituacaoNFe(gfTratarNuloInteiro(rs.campo(0))); !palavra.isEmpty())
            return palavra;
    }
    return {};
}

bool coletar(const DadosGeracao& g, DocumentoNFe& d, DadosEmissor& emissor, ObservadorGeracao& obs)
{
    const AvisoRecusa recusar = [&](const QString& mensagem, bool erroPasso1) {
        obs.mostrarErro(mensagem);
        if (erroPasso1) obs.mostrarPasso(1, false);
    };
    return mfMontarIdeEmitDest(g, d, emissor, recusar) && mfObterDadosProdutos(g, d, recusar)
           && Gerar_dados_autorizacao_baixa_XML(g, d) && mfObterDadosTotais(g, d) && mfObterDadosCobranca(g, d);
}

void gravarArquivo(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        throw ErroGeracao(QStringLiteral("Não foi possível gravar o arquivo ") + caminho + QStringLiteral(": ") + f.errorString());
}

// Every write of the run: one database transaction, committed only when each
// statement succeeded. A database error reaches the run's error box.
bool registrar(const DadosGeracao& g, qint16 permissao, const QString& chave, long serieNF, const RegistroCobr& cobr,
               bool& numeroTomado)
{
    return comum::gravarEmTransacaoRepassando([&] {
        QString numero = g.numero;
        int r = mfInsereNumeroNFe(g.transacaoID, numero, g, permissao);
        numeroTomado = r == kSqlNumeroNFeTomado;
        if (r == kSqlExecutado)
            r = gfExecutarSQL(QStringLiteral(
                                  "UPDATE NotaFiscal SET SituacaoID = ?, ChaveNFe = ? WHERE TransacaoID = ?"),
                              permissao, true, {g.tipoEmissao == 2 ? 22 : 17, chave, qlonglong(g.transacaoID)});
        if (r == kSqlExecutado)
            r = gfExecutarSQL(QStringLiteral("UPDATE Transacao SET SerieNFID = ? WHERE TransacaoID = ?"), permissao,
                              true, {qlonglong(serieNF), qlonglong(g.transacaoID)});
        for (const Parcela& p : cobr.dup) {
            if (r != kSqlExecutado) break;
            r = gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET NumeroDocumento = ? WHERE LancamentoID = ?"),
                              permissao, true, {p.nDup, qlonglong(p.lancamentoID)});
        }
        return r == kSqlExecutado;
    });
}

} // namespace

void gfDefinirFabricaServicoNFe(FabricaServicoNFe pfFabrica) { fabricaDefinida = std::move(pfFabrica); }
void gfDefinirSorteioCodigoNFe(SorteioCodigoNFe pfSorteio) { sorteioDefinido = std::move(pfSorteio); }

long mfObterCodigoNumerico(long plTransacaoID, long plSerie, long plNumero)
{
    // The key: cUF(2) AAMM(4) CNPJ(14) mod(2) serie(3) nNF(9) tpEmis(1) cNF(8) cDV(1).
    const QString anterior = calc::primeiroValor(QStringLiteral("SELECT ChaveNFe FROM NotaFiscal WHERE TransacaoID = ?"),
                                                 {qlonglong(plTransacaoID)})
                                 .toString()
                                 .trimmed();
    bool ok = anterior.size() == 44;
    for (QChar c : anterior) ok = ok && c.isDigit();
    if (ok && anterior.mid(22, 3).toLong() == plSerie && anterior.mid(25, 9).toLong() == plNumero)
        return anterior.mid(35, 8).toLong();
    const auto sortear = [] {
        return sorteioDefinido ? sorteioDefinido() : long(QRandomGenerator::system()->bounded(100000000));
    };
    long codigo = sortear() % 100000000;
    // The authority refuses a code equal to the number.
    for (int i = 0; i < 8 && codigo == plNumero % 100000000; ++i) codigo = sortear() % 100000000;
    if (codigo == plNumero % 100000000) codigo = (codigo + 1) % 100000000;
    return codigo;
}

QString gfPastaArquivosNFe() { return arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("nfe\\arquivos")); }
QString gfPastaLotesNFe() { return arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("nfe\\lotes")); }

nfeservice::ConfiguracaoServico gfConfiguracaoServicoNFe()
{
    nfeservice::ConfiguracaoServico c;
    const QString nome = calc::primeiroValor(QStringLiteral("SELECT NumeroCertificado FROM ConfiguracaoNFe WHERE UnidadeOperacionalID = ?"),
                                             {qlonglong(calc::unidadeAtual())})
                             .toString()
                             .trimmed();
    if (!nome.isEmpty()) {
        // NumeroCertificado is the serial the picker chose among those the certificate tool imported.
        const sefaz::CertificadoAssinatura a = sefaz::certificadoParaAssinatura(nome, gfHoje());
        c.certificado = a.arquivo.isEmpty() ? QStringLiteral("%1 (%2)").arg(nome, a.motivo) : a.arquivo;
        c.senhaCertificado = a.senha;
    }
    c.pastaSchemas = nfeservice::pastaSchemasInstalados();
    c.pastaLotes = gfPastaLotesNFe();
    return c;
}

int mfInsereNumeroNFe(long plTransacaoID, QString& psNumeroNotaFiscal, const DadosGeracao& g, qint16 piPermissao)
{
    psNumeroNotaFiscal = gfCompletarZeros(psNumeroNotaFiscal.trimmed().toLongLong(), 6);
    db::Recordset anterior = calc::consultar(
        QStringLiteral("SELECT NumeroNota, ChaveNFe, Protocolo, RetornoSefaz FROM NotaFiscal WHERE TransacaoID = ? AND SituacaoID = 20"),
        {qlonglong(plTransacaoID)});
    for (; !anterior.eof(); anterior.moveNext()) {
        const int r = gfGravarLogSistema(kTituloJanela, QStringLiteral("NFe rejeitada gerada de novo"), QDate(), plTransacaoID, 0,
                                         QStringLiteral("NF-e %1 chave %2 protocolo %3 retorno %4")
                                             .arg(anterior.campo(0).toString(), anterior.campo(1).toString(),
                                                  anterior.campo(2).toString(), anterior.campo(3).toString()));
        if (r != kSqlExecutado) return r;
    }
    int r = gfExecutarSQL(QStringLiteral("DELETE FROM NotaFiscal WHERE TransacaoID = ?"), piPermissao, true, {qlonglong(plTransacaoID)});
    if (r != kSqlExecutado) return r;
    const QDate data = mfPegarDataVenda(plTransacaoID);
    const QDate saida = QDate::fromString(g.dataSaida.trimmed(), QStringLiteral("dd/MM/yyyy"));
    QString hora = g.horaSaida.trimmed();
    hora.remove(QLatin1Char(':'));
    const QString numero = psNumeroNotaFiscal;
    const qlonglong serie = g.serie.trimmed().toLongLong();
    return gfInserirComNovoID(QStringLiteral("NotaFiscal"), [&](long chave) {
        const int r =
            gfExecutarSQL(QStringLiteral(
                              "INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, DataEmissao, DataEntradaSaida, "
                              "HoraEntradaSaida, NumeroNota, UnidadeOperacionalID, NFeModelo, NFeSerie, NFeNumero) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, 55, ?, ?)"),
                          piPermissao, true,
                          {qlonglong(chave), qlonglong(plTransacaoID), data,
                           saida.isValid() ? QVariant(saida) : QVariant(), hora, numero,
                           qlonglong(calc::unidadeAtual()), serie, numero.toLongLong()});
        // The clash is on the number, not on the key: a fresh key would not cure it.
        if (r == kSqlChaveDuplicada && gfNumeroNFeTomado(plTransacaoID, g.serie, numero.toLongLong()))
            return kSqlNumeroNFeTomado;
        return r;
    });
}

namespace {

enum class FimRodada { Gravada, Recusada, NumeroTomado };

// Every step of the run inside the generation's write transaction, so that the number it
// takes, the key, the files named after them and the invoice row agree whatever another
// workstation generates meanwhile. The transaction calls no authority and waits on no box.
FimRodada gerarNaTransacao(DadosGeracao& g, long long proposto, qint16 piPermissao, long serieNF,
                           nfeservice::ServicoNFe& servico, ObservadorGeracao& obs)
{
    if (const QString situacao = situacaoQueImpede(g.transacaoID); !situacao.isEmpty()) {
        obs.mostrarErro(QStringLiteral("NFe já está ") + situacao
                        + QStringLiteral(", não sendo possível nova geração do arquivo"));
        return FimRodada::Recusada;
    }
    // The series' row is locked first: on a server database the generations of one series
    // wait for each other here as BEGIN IMMEDIATE makes them on the desktop one.
    goConexao->executar(QStringLiteral("UPDATE SerieNF SET SerieNFID = SerieNFID WHERE SerieNFID = ?"),
                        {qlonglong(serieNF)});
    g.numero = gfCompletarZeros(gfReservarNumeroNFe(g.transacaoID, g.serie, proposto), 6);
    obs.definirNumero(g.numero);
    const QString versao = gfLerRegistro(HKEY_CURRENT_USER, QStringLiteral("nfe"), QStringLiteral("VerProc"));
    const QString tipoImpressao = gfLerRegistro(HKEY_CURRENT_USER, QStringLiteral("nfe"), QStringLiteral("TipoDanfe"));

    DocumentoNFe d;
    DadosEmissor emissor;
    if (!coletar(g, d, emissor, obs)) return FimRodada::Recusada;

    // Step 1: the key.
    const QString chave =
        servico.GeraChaveAcesso(emissor.codigoUF, d.ide.dhEmi, emissor.cpfCnpj, d.ide.mod.toInt(), d.ide.serie.toInt(),
                                d.ide.nNF.toLong(), g.tipoEmissao, d.ide.cNF.toLong());
    if (chave.size() != 44) throw ErroGeracao(QStringLiteral("Não foi possível gerar a chave de acesso da NF-e."));
    d.ide.cDV = chave.right(1);
    d.ide.tpAmb = g.ambiente;
    d.ide.tpImp = tipoImpressao;
    const QString nomeChave = QStringLiteral("NFe") + chave;
    const QString arquivo = arquivos::juntarCaminho(gfPastaArquivosNFe(), nomeChave + QStringLiteral(".xml"));
    if (QFile::exists(arquivo)) QFile::remove(arquivo);
    obs.mostrarPasso(1, true);

    // Step 2: the file, once its totals hold.
    {
        const QByteArray documento = GeraNFe(d, versao, nomeChave);
        if (const QString motivo = mfConferirTotaisNFe(documento); !motivo.isEmpty()) {
            obs.definirRetorno(QString());
            obs.acrescentarRetorno(motivo, true);
            obs.mostrarPasso(2, false);
            obs.mostrarErro(motivo);
            return FimRodada::Recusada;
        }
        gravarArquivo(arquivo, documento);
    }
    // The text and the items are written: their memory serves the signature's tree, the run's largest.
    d.detProd = QList<ItemNFe>();
    obs.definirRetorno(QStringLiteral("Arquivo XML gerado com sucesso.\n"));
    obs.definirChave(chave);
    obs.mostrarPasso(2, true);

    // Step 3: the signature.
    const QString assinatura = servico.AssinaXML(arquivo, QStringLiteral("infNFe"));
    if (!assinatura.contains(QLatin1String("sucesso"))) {
        obs.acrescentarRetorno(QStringLiteral("Nota Fiscal Eletrônica NÃO FOI ASSINADA.\n") + assinatura, true);
        obs.mostrarPasso(3, false);
        return FimRodada::Recusada;
    }
    obs.mostrarPasso(3, true);
    obs.acrescentarRetorno(QStringLiteral("Nota Fiscal Eletrônica ASSINADA com sucesso.\n"), false);

    // Step 4: the schemas.
    const QString assinado = arquivos::juntarCaminho(gfPastaArquivosNFe(), QStringLiteral("assinado"),
                                                     nomeChave + QStringLiteral("-assinado.xml"));
    const QString validacao = servico.ValidaXML(assinado, QStringLiteral("nfe_v3.10.xsd"), -1);
    if (validacao != QLatin1String("OK")) {
        QFile::remove(assinado);
        obs.acrescentarRetorno(QStringLiteral("Arquivo xml NÃO FOI ASSINADA\n") + validacao, true);
        obs.mostrarPasso(4, false);
        return FimRodada::Recusada;
    }
    obs.mostrarPasso(4, true);
    obs.acrescentarRetorno(QStringLiteral("Arquivo xml VALIDADO com sucesso\n"), false);

    // Step 5: the batch.
    if (servico.GeraLote(assinado, g.numero.trimmed().toLong()).isEmpty()) {
        obs.acrescentarRetorno(QStringLiteral("Não foi possível gerar o lote\n"), true);
        obs.mostrarPasso(5, false);
        return FimRodada::Recusada;
    }
    obs.mostrarPasso(5, true);
    obs.acrescentarRetorno(QStringLiteral("Lote gerado com sucesso\n"), false);
    obs.definirChave(chave);

    bool numeroTomado = false;
    if (!registrar(g, piPermissao, chave, serieNF, d.cobr, numeroTomado)) {
        if (numeroTomado) return FimRodada::NumeroTomado;
        obs.acrescentarRetorno(QStringLiteral("A base de dados NÃO FOI ATUALIZADA."), true);
        return FimRodada::Recusada;
    }
    obs.acrescentarRetorno(QStringLiteral("Atualizado a base de dados com sucesso."), false);
    return FimRodada::Gravada;
}

} // namespace

bool msGerarNotaUnica(const DadosGeracao& pDados, qint16 piPermissao, ObservadorGeracao& pObservador)
{
    std::unique_ptr<nfeservice::ServicoNFe> servico =
        fabricaDefinida ? fabricaDefinida() : std::make_unique<nfeservice::NfeService>(gfConfiguracaoServicoNFe());
    ObservadorAdiado obs(pObservador);
    try {
        DadosGeracao g = pDados;
        g.ambiente = gfLerRegistro(HKEY_CURRENT_USER, QStringLiteral("nfe"), QStringLiteral("Ambiente"));
        // The series is recorded last: checked here, before anything is written.
        bool serieNumero = false;
        const long serieNF = gfLerRegistro(HKEY_CURRENT_USER, QStringLiteral("nfe"), QStringLiteral("idSerie")).trimmed().toLong(&serieNumero);
        if (!serieNumero)
            throw ErroGeracao(QStringLiteral("A série da NF-e (idSerie) não está nas configurações da NF-e deste usuário."));
        long long proposto = pDados.numero.trimmed().toLongLong();
        for (int rodada = 1;; ++rodada) {
            FimRodada fim = FimRodada::Recusada;
            comum::gravarEmTransacaoRepassando([&] {
                fim = gerarNaTransacao(g, proposto, piPermissao, serieNF, *servico, obs);
                return fim == FimRodada::Gravada;
            });
            obs.mostrarAdiados();
            if (fim != FimRodada::NumeroTomado) return fim == FimRodada::Gravada;
            if (rodada == kRodadasPorNumero) {
                obs.acrescentarRetorno(QStringLiteral("A base de dados NÃO FOI ATUALIZADA."), true);
                obs.mostrarErro(
                    QStringLiteral("O número %1 da NF-e foi gravado por outra estação; gere a NF-e de novo.")
                        .arg(g.numero));
                obs.mostrarAdiados();
                return false;
            }
            proposto = 0; // the next round takes the highest number + 1
        }
    } catch (const std::exception& e) {
        obs.mostrarAdiados();
        mostrarFalha(e, pObservador);
        return false;
    }
}

} // namespace nfe
