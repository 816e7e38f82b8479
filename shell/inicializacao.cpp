/*
 * Takes the program from its settings file to a confirmed working day, and guards the daily
 * processing so that one workstation at a time takes it. gfExecutarInicializacao runs the steps in
 * order, each relying on globals set by those before it. gfVerificarProcessamentoDiario is a
 * separate call that must come later, since it compares with gdtDataTrabalho and asks
 * glGrupoUsuarioID who is logged in. The upgrade and processing windows are reached through hooks,
 * to be installed before the step that uses them. The last function formats numbers for display.
 */
#include "shell/inicializacao.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/literais.h"
#include "common/nulos.h"
#include "common/relogio.h"
#include "platform/segredos/instalacao.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"
#include "shell/conexaobd.h"
#include "shell/configuracao.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// The static inside the function is built on first use, so a hook can be installed at any point of
// the start. The reference serves both to set and to read it.
std::function<void()>& processamentoDiario()
{
    static std::function<void()> f;
    return f;
}

std::function<void()>& atualizacaoBD()
{
    static std::function<void()> f;
    return f;
}

// Dates compare by their day only.
QString textoDia(const QDate& d) { return d.isValid() ? d.toString("yyyy/MM/dd") : QString(); }

void cursorNormal() { ui::servicos().definirCursorOcupado(false); }

void fecharConexao()
{
    if (goConexao) {
        // The program is about to end, so an error while closing is swallowed; otherwise it would
        // prevent the message or the orderly end that follows.
        try {
            goConexao->fechar();
        } catch (...) {
        }
    }
}

[[noreturn]] void fecharEEncerrar()
{
    fecharConexao();
    cursorNormal();
    gfEncerrarPrograma(0);
}

} // namespace

void gfCarregarDadosEmpresa()
{
    db::Recordset rs = goConexao->consultar(
        "SELECT P.Nome, C.PercentualICMS, C.EstadoID, C.TipoEmpresaID, C.ImprimirDescontoEspecial "
        "FROM Configuracao C INNER JOIN Pessoa P ON P.PessoaID = C.ClienteID");
    // Without a row, which includes a ClienteID with no Pessoa, the company globals keep their
    // previous values. The support contacts below are set either way.
    if (!rs.eof()) {
        gsNomeEmpresa = rs["Nome"].toString();
        gdPercentualICMS = gfTratarNuloNumero(rs["PercentualICMS"]);
        glEstadoID = gfTratarNuloInteiro(rs["EstadoID"]);
        giTipoEmpresaID = gfTratarNuloInteiro(rs["TipoEmpresaID"]);
        gbImprimirDescontoEspecial = rs["ImprimirDescontoEspecial"].toBool();
    }
    rs.fechar();
    const segredos::ConfiguracaoInstalacao cfg = segredos::instalacao();
    gsSuporteTelefone = cfg.valor("SUPORTE_TELEFONE");
    gsSuporteEmail = cfg.valor("SUPORTE_EMAIL");
    gsSuporteSite = cfg.valor("SUPORTE_SITE");
}

QString gfDataPorExtensoSemana(const QDate& pdtData)
{
    // The locale is fixed, so the text is Portuguese whatever the system language. The quotes keep
    // the d of "de" from being read as a day field.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(pdtData, "dddd, d 'de' MMMM 'de' yyyy");
}

void gfVerificarDataJornada()
{
    db::Recordset rs = goConexao->consultar("SELECT DataJornada FROM Configuracao");
    const QDate jornada = rs.eof() ? QDate() : rs["DataJornada"].toDate();
    rs.fechar();
    const QDate hoje = gfHoje();
    // Year first with padded fields makes text order equal date order: "2011/06/14" <
    // "2011/06/15". An invalid date gives empty text, which sorts before every real day.
    const QString sJornada = textoDia(jornada);
    const QString sHoje = textoDia(hoje);

    // A working day later than today means the clock went back, so the program ends without
    // touching DataJornada.
    if (jornada.isValid() && sJornada > sHoje) {
        fecharConexao();
        cursorNormal();
        ui::dialogos().beep();
        ui::dialogos().mensagem("A data de seu computador não está correta. Corriga-a e reinicie o Vantorel " + gsTituloSistema + ".",
                                ui::Botoes::Ok, ui::Icone::Nenhum, gsNomeEmpresa);
        gfEncerrarPrograma(0);
    }
    // A missing working day is taken as an earlier one: the new day must be confirmed.
    if (!jornada.isValid() || sJornada < sHoje) {
        ui::dialogos().beep();
        const QString pergunta = QStringList{"Atenção:",
                                             "O Sistema detectou que você está iniciando um novo turno de trabalho.",
                                             "É necessário confirmar a data de seu computador.",
                                             QString(),
                                             "Você confirma que hoje é " + gfDataPorExtensoSemana(hoje) + " ?"}
                                     .join('\r');
        // Any answer but yes ends the program with the stored day unchanged, so the next start
        // asks again.
        if (ui::dialogos().mensagem(pergunta, ui::Botoes::SimNao, ui::Icone::Nenhum, "Vantorel " + gsTituloSistema) != ui::Resposta::Sim)
            fecharEEncerrar();
        // Straight on the connection: no permission check and no message apply here.
        goConexao->executar("UPDATE Configuracao SET DataJornada = " + gfFormatarDataSQL(hoje));
        gdtDataTrabalho = hoje;
    } else {
        gdtDataTrabalho = jornada;
    }
    cursorNormal();
}

void gfDefinirProcessamentoDiario(std::function<void()> pfExecutar)
{
    processamentoDiario() = std::move(pfExecutar);
}

bool gfProcessamentoDiarioDisponivel() { return bool(processamentoDiario()); }

void gfVerificarProcessamentoDiario()
{
    // Only losing the race for the flag repeats the loop; every other path returns or ends the
    // program.
    for (;;) {
        db::Recordset rs = goConexao->consultar("SELECT DataProcessamento, FlagProcessando FROM Configuracao");
        const QDate processamento = rs.eof() ? QDate() : rs["DataProcessamento"].toDate();
        const bool processando = !rs.eof() && rs["FlagProcessando"].toBool();
        rs.fechar();

        if (!processando) {
            // Processed up to 2011/06/14 with working day 2011/06/15 is due; equal days are not. A
            // missing date is empty text and so counts as due.
            if (textoDia(processamento) >= textoDia(gdtDataTrabalho))
                return;
            // Taking the flag and finding it clear are one statement: of two workstations
            // that get here together, only one changes the row.
            const int tomadas = goConexao->executar(
                "UPDATE Configuracao SET FlagProcessando = 1 WHERE FlagProcessando = 0 OR FlagProcessando IS NULL");
            if (tomadas == 0)
                continue; // another workstation took it: read the row again
            if (!processamentoDiario()) {
                // Nothing can process here yet; leave it due for a later start.
                goConexao->executar("UPDATE Configuracao SET FlagProcessando = 0");
                return;
            }
            // The hook starts with the flag already set to 1. Nothing in this function clears it
            // or advances DataProcessamento afterwards, so both are left to the hook.
            processamentoDiario()();
            return;
        }

        ui::dialogos().beep();
        if (glGrupoUsuarioID == 1) {
            const QString pergunta = QStringList{"Atenção:", "Certifique-se de que o Sistema foi atualizado corretamente.",
                                                 "Deseja destravar a atualização sob pena de perda e danos de "
                                                 "Informações importantes ?"}
                                         .join('\r');
            // Group 1 may release a flag left set, after two confirmations; any other answer ends
            // the program.
            if (ui::dialogos().mensagem(pergunta, ui::Botoes::SimNao, ui::Icone::Nenhum, gsUsuario) == ui::Resposta::Sim && ui::dialogos().mensagem("Está certo disso ?", ui::Botoes::SimNao, ui::Icone::Nenhum, gsUsuario) == ui::Resposta::Sim) {
                // Only the flag changes, so processing that was due by date is still due at the
                // next check.
                gfExecutarSQL("UPDATE Configuracao SET FlagProcessando = 0 ", 1, false);
                return;
            }
            fecharEEncerrar();
        }
        ui::dialogos().mensagem(QStringList{"Atenção:", "O Sistema está sendo atualizado em outra Estação.",
                                            "Por favor, tente utilizá-lo mais tarde."}
                                    .join('\r'),
                                ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        fecharEEncerrar();
    }
}

void gfDefinirAtualizacaoBD(std::function<void()> pfAtualizar) { atualizacaoBD() = std::move(pfAtualizar); }

long gfExecutarInicializacao()
{
    ui::servicos().definirCursorOcupado(true);
    if (!gfLerArquivoConfiguracao()) {
        cursorNormal();
        // The only exit in this file with code 1; the others use 0.
        gfEncerrarPrograma(1);
    }
    gfAbrirConexaoBD();

    long versao = 0;
    // Neither of the first two cases needs a break, because both finish in a call that does not
    // return.
    switch (gfVerificarVersaoBD(versao)) {
    case kVersaoAtualizar:
        cursorNormal();
        // The hook runs with the connection still open. The program ends afterwards even when no
        // hook is installed, so an outdated database is not used further.
        if (atualizacaoBD())
            atualizacaoBD()();
        fecharEEncerrar();
    case kVersaoMaisNova:
        ui::dialogos().beep();
        fecharConexao();
        cursorNormal();
        ui::dialogos().mensagem("Versão incompatível do Vantorel " + gsTituloSistema + ". Entre em contato com a Vantorel.",
                                ui::Botoes::Ok, ui::Icone::Nenhum, "Erro de Versão");
        gfEncerrarPrograma(0);
    default:
        break;
    }
    // Must precede the working-day check, whose wrong-clock message has gsNomeEmpresa as its
    // title.
    gfCarregarDadosEmpresa();
    gfVerificarDataJornada();
    return versao;
}

QString gfAplicarFormatoExibicao(const QString& psTexto, const QString& psFormato)
{
    const QString formato = psFormato.trimmed();
    if (formato.isEmpty() || psTexto.trimmed().isEmpty())
        return psTexto;
    // Numeric formats only: digit places, an optional grouping comma, decimals after the point.
    static const QRegularExpression numerico(QStringLiteral("^[#0,]*(\\.[0#]+)?$"));
    // Other formats, such as date patterns, leave the text as it is, and so does text that is not
    // a number.
    if (!numerico.match(formato).hasMatch())
        return psTexto;
    double valor = 0;
    if (!gfLerNumeroBrasil(psTexto.trimmed(), &valor))
        return psTexto;
    const int ponto = int(formato.indexOf('.'));
    // "###,##0.00" has its point at index 7 of 10 characters: 10 - 7 - 1 = 2 decimals.
    const int casas = ponto < 0 ? 0 : int(formato.size()) - ponto - 1;
    const QString inteira = ponto < 0 ? formato : formato.left(ponto);
    if (inteira.contains(','))
        return gfFormatarNumeroBrasil(valor, casas);
    QString texto = gfTextoDecimal(valor, casas);
    texto.replace('.', ',');
    // Leading zeros of the format ("00000").
    const int zeros = int(inteira.count('0'));
    // The sign is set aside so that zeros go after it: with "00000", "-42" has 2 digits, gets 3
    // zeros and becomes "-00042".
    const bool negativo = texto.startsWith('-');
    if (negativo)
        texto.remove(0, 1);
    const int parteInteira = casas > 0 ? int(texto.indexOf(',')) : int(texto.size());
    if (parteInteira < zeros)
        texto.prepend(QString(zeros - parteInteira, '0'));
    return negativo ? "-" + texto : texto;
}
