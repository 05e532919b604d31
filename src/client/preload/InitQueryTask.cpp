#include "client/preload/InitQueryTask.h"

#include "client/Globals.h"
#include "client/MainEntry.h"
#include "client/preload/CheckUpdateTask.h"
#include "client/preload/ContentPaths.h"
#include "client/preload/LoadScriptTask.h"
#include "client/preload/MainLoader.h"
#include "client/preload/MainProber.h"
#include "client/systool/FrameClock.h"
#include "client/systool/GameMath.h"
#include "client/utils/Signer.h"
#include "client/utils/Url.h"
#include "engine/base/TableFlag.h"
#include "native/PlatformAdapter.h"
#include "native/ResourceMgr.h"

namespace ostrel {
namespace {

constexpr double REQUEST_TIMEOUT = 5;
constexpr double GIVE_UP_AFTER = 1200;

}  // namespace

void InitQueryTask::Start() {
  if (task_status_ != TASK_STATUS_NONE) return;
  if (!IS_IOS_OR_ANDROID) return PassQuery();

  http_.emplace().setCallback(
      [this](const std::string&, const std::string&, const std::string& body, int64_t) { OnFetched(body); });
  start_time_ = NOW_TIME;
  Request();
  task_status_ = TASK_STATUS_FINE;
  MainProber::Step(MainProber::STEP_TASK_INIT_QUERY_BEG, GLOBAL_CONFIG.local_config.init_url);
  MainProber::Step2(MainProber::RECORD_INIT_QUERY_BEG, GLOBAL_CONFIG.local_config.init_url);
}

TaskStatus InitQueryTask::Update(double) {
  if (task_status_ != TASK_STATUS_FINE) return task_status_;
  if (NOW_TIME - start_time_ > GIVE_UP_AFTER) {
    Log("init_query: giving up");
    task_status_ = TASK_STATUS_EXIT;
  } else if (retry_time_ > 0 && NOW_TIME >= retry_time_) {
    Request();
  }
  return task_status_;
}

void InitQueryTask::Stop() {
  if (!http_) return;
  http_.reset();
  query_flag_ = false;
  net_state_ = retry_count_ = 0;
  retry_time_ = start_time_ = 0;
  task_status_ = TASK_STATUS_NONE;
}

void InitQueryTask::NetStateChanged(int net_state) {
  net_state_ = net_state;
  retry_count_ = 0;
  Retry();
}

std::string InitQueryTask::HostPath(const std::string& path) {
  return ContentUrl(path);
}

void InitQueryTask::Request() {
  if (query_flag_) return;
  retry_time_ = 0;
  if (++retry_count_ >= MAX_RETRY) return;

  const LocalConfig& config = GLOBAL_CONFIG.local_config;
  const bool use_alternate = retry_count_ % 2 == 1 && !config.config_url.empty();
  const std::string& endpoint = use_alternate ? config.config_url : config.init_url;
  const std::string url = UrlBuilder(endpoint)
                              .Add("spid", config.channel_id)
                              .Add("sign", Signer::Operator().Sign(config.channel_id))
                              .Build();
  query_flag_ = http_->addRequest(url, "", REQUEST_TIMEOUT);
  if (!query_flag_) Log("init_query: request refused:", endpoint);
  MainProber::Warn(MainProber::EVENT_CONFIG_RETRY, retry_count_, NOW_TIME - start_time_, url);
}

void InitQueryTask::Retry() {
  // The random part keeps clients that failed together from coming back together.
  if (task_status_ != TASK_STATUS_DONE) retry_time_ = NOW_TIME + RETRY_INTERVAL + GameMath::RandFraction();
}

void InitQueryTask::OnFetched(const std::string& body) {
  query_flag_ = false;
  if (const auto fault = TakeReply(body)) {
    Log("init_query: unusable reply:", *fault);
    return Retry();
  }
  UpdateConfig();
  ResourceMgr::Instance->setDownloadUrl(HostPath(GLOBAL_CONFIG.param_list["update_url"].AsString()) +
                                        "data/");
  if (TableFlag(GLOBAL_CONFIG.local_config.switch_list["update_assets"])) {
    HandOver(std::make_unique<CheckUpdateTask>());
  } else {
    HandOver(std::make_unique<LoadScriptTask>());
  }
}

std::optional<std::string_view> InitQueryTask::TakeReply(const std::string& body) {
  if (body.empty()) return "nothing arrived";
  const auto reply = Json::Parse(body);
  if (!reply) return "not JSON";

  if (!(*reply)["param_list"].IsObject()) return "no param_list";
  GLOBAL_CONFIG.param_list = (*reply)["param_list"];
  ReportAnswer();
  GLOBAL_CONFIG.server_info = {};
  GLOBAL_CONFIG.client_time = NOW_TIME;

  const Json version_info = (*reply)["version_info"];
  if (!version_info.IsObject()) return "no version_info";
  GLOBAL_CONFIG.version_info = {};
  const Json package = version_info["package_info"];
  if (package.IsNull()) return "no package_info";
  GLOBAL_CONFIG.version_info.package_info = {package["version"].AsString(), package["msg"].AsString(),
                                             package["url"].AsString()};
  // The operator's own package check, as script text. It must be there, but downloaded code is never run:
  // the built-in check takes its place.
  if (!version_info.Has("update_data")) return "no update_data";
  return std::nullopt;
}

void InitQueryTask::PassQuery() {
  ReportAnswer();
  UpdateConfig();
  HandOver(std::make_unique<LoadScriptTask>());
}

void InitQueryTask::ReportAnswer() const {
  MainProber::Step(MainProber::STEP_TASK_INIT_QUERY_END, retry_count_,
                   GLOBAL_CONFIG.param_list["client_ip"].AsString());
  MainProber::Step2(MainProber::RECORD_INIT_QUERY_END, retry_count_);
}

void InitQueryTask::UpdateConfig() {
  Json& params = GLOBAL_CONFIG.param_list;
  LocalConfig& config = GLOBAL_CONFIG.local_config;
  // An endpoint that the reply leaves out keeps its address, or the next start would have nobody to ask. An
  // empty init endpoint is as good as none.
  if (const std::string init_url = params["init_url"].AsString(); !init_url.empty()) {
    config.init_url = init_url;
  } else if (params.Has("init_url")) {
    ErrorLog("init_query: the reply's init_url is empty; the next start asks", config.init_url);
  }
  config.config_url = params["config_url"].AsString(config.config_url);
  config.report_url = params["report_url"].AsString(config.report_url);
  config.report_url2 = params["report_url2"].AsString(config.report_url2);
  config.switch_list = params["switch_list"].IsObject() ? params["switch_list"] : Json::Object();
  PlatformAdapter::Instance->SaveLocalConfig(config.ToJson());

  IS_AUDIT_VERSION = TableFlag(config.switch_list["audit_version"]);
  if (!params.Has("agent_config")) params.Set("agent_config", Json::Object());
  if (MainEntry::Instance != nullptr) MainEntry::Instance->GlobalConfigChanged();
}

void InitQueryTask::HandOver(std::unique_ptr<LoaderTask> next) {
  MainLoader::Instance->PushTask(std::move(next));
  task_status_ = TASK_STATUS_DONE;
}

}  // namespace ostrel
